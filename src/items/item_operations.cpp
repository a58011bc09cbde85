// Making, emptying and flagging single items; the counts of stack names.
#include "items/item_operations.h"

#include <cstdlib>
#include <cstring>

#include "base/utilities.h"

Item make_item(const char *true_name, const char *shown_name, int16_t charges) {
  Item item;
  std::memset(&item, 0, sizeof item);
  copy_text(item.name, true_name ? true_name : "");
  copy_text(item.shown_name, shown_name ? shown_name : "");
  item.x = -1;
  item.y = -1;
  item.charges = charges;
  return item;
}

void clear_item(Item &item) {
  item.name[0] = 0;
  item.shown_name[0] = 0;
  item.flags[0] = 0;
  item.charges = 0;
  item.x = -1;
  item.y = -1;
}

int is_empty_item(const Item &item) { return item.name[0] == 0 ? 1 : 0; }

// The flag text is read only up to its terminator or the end of the field,
// so a record loaded with no terminator cannot run past it.
static int flag_length(const Item &item) {
  int n = 0;
  while (n < (int)sizeof item.flags && item.flags[n]) n++;
  return n;
}

int item_has_flag(const Item &item, int code) {
  int n = flag_length(item);
  for (int i = 0; i < n; i++)
    if (item.flags[i] == (char)code) return 1;
  return 0;
}

void item_add_flag(Item &item, int code) {
  if (item_has_flag(item, code)) return;
  int n = flag_length(item);
  if (n >= 9) return;
  item.flags[n] = (char)code;
  item.flags[n + 1] = 0;
}

void item_remove_flag(Item &item, int code) {
  int n = flag_length(item);
  for (int i = 0; i < n; i++) {
    if (item.flags[i] != (char)code) continue;
    for (int j = i; j < n - 1; j++) item.flags[j] = item.flags[j + 1];
    item.flags[n - 1] = 0;
    return;
  }
}

void mark_broken(Item &item) { item_add_flag(item, FLAG_BROKEN); }

int items_have_same_magic(const Item &a, const Item &b) {
  for (int code = 2; code <= 7; code++)
    if (item_has_flag(a, code) != item_has_flag(b, code)) return 0;
  return 1;
}

// The leading p characters read as a signed decimal number (atoi rules).
static int leading_number(const char *text, int p) {
  char digits[12];
  if (p > 10) p = 10;
  std::memcpy(digits, text, p);
  digits[p] = 0;
  return std::atoi(digits);
}

int parse_stack_count(const char *text) {
  for (int i = 0; i < 20 && text[i]; i++) {
    if (text[i] != ' ') continue;
    return (i >= 1 && i <= 8) ? leading_number(text, i) : 0;
  }
  return 0;
}

int parse_small_count(const char *text) {
  int last = -1;
  for (int i = 0; i < 6 && text[i]; i++)
    if (text[i] == ' ') last = i;
  return (last >= 1 && last <= 4) ? leading_number(text, last) : 0;
}
