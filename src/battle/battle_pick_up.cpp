// The battle's key p: one item under the acting creature is taken at once,
// several open the ground list.
#include "battle/battle_pick_up.h"

#include <cstdio>

#include "base/utilities.h"
#include "characters/backpack.h"
#include "characters/character.h"
#include "characters/inventory_entry.h"
#include "characters/party_panel_view.h"
#include "characters/party_state.h"
#include "inventory/acting_creature.h"
#include "inventory/trade_state.h"
#include "items/ground_items.h"
#include "items/item_operations.h"
#include "items/type_scan.h"
#include "ui/battle_message_line.h"

void battle_pick_up() {
  int x = -1, y = -1;
  acting_square(&x, &y);
  // last keeps the highest matching slot and is read only when exactly one item was found.
  int count = 0, last = -1;
  for (int slot = 0; slot < battle_ground_item_capacity; slot++) {
    const Item &item = battle_ground_items[slot];
    // An entry with x at -1 or an empty name is no item; the -1 test also stops such entries
    // matching if x and y are still at their starting -1.
    if (item.x != -1 && item.name[0] && item.x == x && item.y == y) {
      count++;
      last = slot;
    }
  }
  if (count == 0) {
    battle_message_line.show_battle_message("There are no items on the ground.");
    return;
  }
  if (count > 1) {
    // The ground list is told the square, the taker and the character to return to before its
    // screen opens; nothing is taken and no point spent in this function on this path.
    inventory_ground_x = x;
    inventory_ground_y = y;
    transfer_target = acting_creature();
    return_character = current_character;
    inventory_entry.battle_inventory_screen(inventory_ground_list, 1);
    return;
  }
  const int member = acting_creature();
  if (member < 0 || member > 7 || current_character < 0 || current_character > 7) return;
  Item &lying = battle_ground_items[last];
  char text[240];
  // Coins go to party_gold and skip add_item, so a full backpack does not stop them.
  const bool coins = has_word(lying.name, "coins");
  // Without a free slot nothing was taken, so the creature keeps its point.
  if (!coins && add_item(current_character, lying) != 0) {
    std::snprintf(text, sizeof text, "There's no room in %.16s's backpack.", characters[member].name);
    battle_message_line.show_battle_message(text);
    return;
  }
  spend_acting_points(1);
  std::snprintf(text, sizeof text, "%.16s picks up: %.59s", characters[member].name, lying.shown_name);
  battle_message_line.show_battle_message(text);
  if (coins) {
    // The sum is made in 64 bits, so a huge pile is clamped instead of overflowing int.
    party_gold = clamp_to_int(static_cast<int64_t>(party_gold) + parse_stack_count(lying.name));
    draw_party_panel(0);
  }
  // lying refers into battle_ground_items, so the entry is removed only after its names have been
  // read.
  remove_ground_item(last);
  compact_backpack(999);
}
