// Removing curses.
#include "inventory/curse_removal.h"

#include <cctype>
#include <cstring>
#include <strings.h>

#include "base/utilities.h"
#include "items/type_scan.h"

namespace {

// Takes the word "Cursed" out of a name, with the blank that parts it from
// the rest, and gives the name its capital back. The word counts only at
// the start of a word, in any case: "Accursed blade" keeps its letters.
void remove_cursed_word(char *name) {
  const size_t length = std::strlen(name);
  size_t at = length;
  for (size_t i = 0; i + 6 <= length; i++) {
    if ((i == 0 || name[i - 1] == ' ') && strncasecmp(name + i, "cursed", 6) == 0 &&
        (name[i + 6] == ' ' || name[i + 6] == 0)) {
      at = i;
      break;
    }
  }
  if (at == length) return;
  size_t from = at, to = at + 6;
  if (name[to] == ' ') to++;
  else if (from > 0) from--;  // the word ended the name: the blank before it goes
  std::memmove(name + from, name + to, length - to + 1);
  // An enchantment in front ("+2 ") keeps its sign; the first letter after it
  // is the capital. A count in front is left as it is.
  if (name[0] == '+' || name[0] == '-') {
    if (std::strlen(name) > 3) name[3] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[3])));
  } else if (!std::isdigit(static_cast<unsigned char>(name[0]))) {
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  }
}

}  // namespace

void remove_curse(Item &item) {
  if (is_exactly(item.name, "The Herobane")) {
    copy_text(item.name, "Falchion");
    copy_text(item.shown_name, "Falchion");
    return;
  }
  if (!has_word(item.name, "Cursed")) return;
  remove_cursed_word(item.name);
  if (has_word(item.shown_name, "Cursed")) remove_cursed_word(item.shown_name);
}
