// Removing curses and mending broken items.
#include "inventory/curse_repair.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "base/utilities.h"
#include "characters/character.h"
#include "characters/party_view.h"
#include "characters/skills.h"
#include "inventory/item_world.h"
#include "items/item_operations.h"
#include "items/type_scan.h"
#include "ui/message_window.h"

namespace {

constexpr int repair_seconds = 3600;
constexpr int repair_experience = 100;
constexpr int turns_after_repair = 3;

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

int repairing_character() {
  const int member = item_world.repairing_character();
  // A value from an old or damaged save names nobody; the member shown repairs.
  if (member < 0 || member > 7) return current_character >= 0 && current_character <= 7 ? current_character : 0;
  return member;
}

void repair_item(Item &item) {
  const int member = repairing_character();
  Character &repairer = characters[member];
  const bool mended = roll_open_d100() + (repairer.get_skill(SKILL_BLACKSMITH) - 100) / 2 > 100;
  char message[240];
  if (mended) {
    item_remove_flag(item, FLAG_BROKEN);
    std::snprintf(message, sizeof message, "%.59s is repaired.", item.shown_name);
  } else {
    std::snprintf(message, sizeof message, "%.16s failed to repair the item.", repairer.name);
  }
  item_world.advance_time(repair_seconds);
  current_character = member;
  party_view.redraw_screen(0);
  add_message(message);
  if (mended) {
    repairer.experience = clamp_to_int(static_cast<int64_t>(repairer.experience) + repair_experience);
    repairer.check_level_up();
  }
  for (int turn = 0; turn < turns_after_repair; turn++) item_world.exploration_turn();
}
