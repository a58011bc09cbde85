// The stacked rows of the inventory list.
#include "inventory/trade_list.h"

#include <cstring>

#include "base/utilities.h"
#include "characters/character.h"
#include "inventory/item_prices.h"
#include "inventory/trade_state.h"
#include "items/ground_items.h"
#include "items/item_names.h"
#include "items/item_operations.h"
#include "items/item_properties.h"

// Appends without a bounds check, so callers test the capacity first. In a list row x no longer
// means a map cell but the item's slot in its source, and y is the number of items stacked.
static void new_row(const Item &item, int slot) {
  int r = trade_list_count;
  trade_list[r] = item;
  trade_list[r].x = (int16_t)slot;
  trade_list[r].y = 1;
  trade_list_info[r].base_price = item_base_price(item);
  trade_list_info[r].identified = is_item_identified(item);
  trade_list_info[r].recharge_kind = rechargeable_kind(item);
  trade_list_info[r].looks_unidentified = std::strcmp(item.shown_name, item.name) != 0 ? 1 : 0;
  trade_list_count++;
}

void list_backpack_lines() {
  trade_list_of_member = current_character != 8 ? 1 : 0;
  trade_list_count = 0;
  // Done before the early return, so an invalid member leaves no old names behind.
  for (Item &row : trade_list) {
    row.name[0] = 0;
    row.shown_name[0] = 0;
  }
  if (current_character < 0 || current_character > 8) return;
  if (trade_mode == 0 && current_character == 8) {
    Item *table = current_ground_table();
    int capacity = current_ground_capacity();
    // Ground items are not stacked: each gets its own row, with its ground table index in x.
    for (int n = 0; n < capacity && trade_list_count < trade_list_capacity; n++)
      if (table[n].x == inventory_ground_x && table[n].y == inventory_ground_y && table[n].x != -1)
        new_row(table[n], n);
    return;
  }
  const Item *pack = characters[current_character].backpack;
  for (int s = 0; s < backpack_size; s++) {
    const Item &item = pack[s];
    if (item.name[0] == 0) continue;
    int kind = shown_name_slot_kind(item);
    int join = -1;
    // Wands and missiles keep a row each, even when their names agree.
    if (kind != SLOT_WAND && kind != SLOT_ARROWS && kind != SLOT_BOLTS) {
      for (int r = 0; r < trade_list_count; r++) {
        const Item &row = trade_list[r];
        if (std::strcmp(row.name, item.name) != 0) continue;
        // Compares with the pack's first item of the stack, because the row's own shown name may
        // already be plural.
        if (std::strcmp(pack[row.x].shown_name, item.shown_name) != 0) continue;
        if (!items_have_same_magic(row, item)) continue;
        join = r;
      }
    }
    if (join < 0) {
      // A full list drops new rows, but later items can still join existing ones.
      if (trade_list_count < trade_list_capacity) new_row(item, s);
      continue;
    }
    Item &row = trade_list[join];
    row.y++;
    // Three like items in slots 2, 5 and 9 become one row with x 2 and y 3; the plural is built
    // anew from slot 2's name each time.
    copy_text(row.shown_name, plural_item_name(pack[row.x].shown_name, row.y).c_str());
  }
}
