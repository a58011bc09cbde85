// Buying from the trader whose wares record 8 holds, selling to him, and
// picking up from the ground list. Gold moves only after a 'y'.
#include "inventory_screen/trading.h"

#include <cstdio>
#include <initializer_list>

#include "base/utilities.h"
#include "characters/backpack.h"
#include "characters/character.h"
#include "characters/party_state.h"
#include "inventory/acting_creature.h"
#include "inventory/item_prices.h"
#include "inventory/shops.h"
#include "inventory/trade_list.h"
#include "inventory/trade_state.h"
#include "inventory/trader_wares.h"
#include "inventory_screen/inventory_screen.h"
#include "items/ground_items.h"
#include "items/item_operations.h"
#include "items/type_scan.h"
#include "ui/keys.h"
#include "ui/message_window.h"

namespace {

constexpr int outside_trader = 666;
constexpr int odd_jobs_shop = 33;  // buys anything, at a seventh of the price
constexpr int sale_cap = 100000;

bool is_shop_row(int row) { return row >= 0 && row < shop_count; }

// Traders whose goods never run out: the taverns, inns and market stalls.
bool endless_stock() {
  for (int code : {12, 33, 50, 313, 319, 329, 330, 331, 345, 346, 351, 377, 381, 387})
    if (service_code == code) return true;
  return false;
}

// A question answered with 'y' only.
bool agreed(const char *question) {
  message_box(question);
  return wait_key(0) == 'y';
}

// The three refusals of buying and picking up, with the receiver's name;
// 1 when the receiver may take an item.
bool receiver_takes_items() {
  if (transfer_target < 0 || transfer_target > 7) return false;
  Character &to = characters[transfer_target];
  if (backpack_full(to)) {
    inventory_message_named("There's no room in %s's backpack.", to.name);
    return false;
  }
  if (!to.within_double_capacity()) {
    inventory_message_named("%s can't carry anymore.", to.name);
    return false;
  }
  if (to.dead) {
    inventory_message_named("%s is dead and can't carry any items.", to.name);
    return false;
  }
  return true;
}

int buying_price(const Item &ware) {
  int p = item_price(ware.name, ware.charges);
  if (current_shop == outside_trader) return clamp_to_int(3 * static_cast<int64_t>(p) / 2);
  if (is_shop_row(current_shop)) return truncate_to_int(p * shops[current_shop].price_factor);
  return p;
}

int selling_price(const Item &item) {
  int p = item_price(item.name, item.charges);
  if (current_shop == odd_jobs_shop) p /= 7;
  // A trader outside the shop table pays as much less as he asks more: the
  // mirror of his 3/2 when he sells.
  if (current_shop == outside_trader) p = clamp_to_int(2 * static_cast<int64_t>(p) / 3);
  else if (is_shop_row(current_shop)) p = truncate_to_int(p / shops[current_shop].price_factor);
  if (p > sale_cap) p = 99999 + random(100);
  return p;
}

}  // namespace

void buy_selected_ware() {
  Item *ware = backpack_item_of_row(list_cursor);
  if (!ware || !receiver_takes_items()) return;
  const int price = buying_price(*ware);
  char text[160];
  if (party_gold < price) {
    std::snprintf(text, sizeof text, "It costs %d gold pieces. You don't have that much.", price);
    inventory_message(text);
    return;
  }
  std::snprintf(text, sizeof text, "That costs %d gold pieces. Do you want to buy it? (y/N)", price);
  if (!agreed(text)) return;
  party_gold -= price;
  add_item(transfer_target, *ware);
  if (!endless_stock()) {
    ware->name[0] = 0;
    ware->shown_name[0] = 0;
  }
  compact_backpack(999);
  rebuild_list_after(ListChange::row_taken, trade_list_count);
}

void sell_selected_item() {
  if (trade_mode != 1) {
    inventory_message("You are not talking to a shopkeeper.");
    return;
  }
  const Item *row = selected_row();
  Item *item = backpack_item_of_row(list_cursor);
  if (!row || !item) return;
  if (trader_buys_item(row->name) != 1) {
    inventory_message("I don't want to buy that.");
    return;
  }
  const int price = selling_price(*item);
  char text[160];
  std::snprintf(text, sizeof text, "I'd pay %d gold pieces for that... Okay? (y/N)", price);
  if (!agreed(text)) return;
  party_gold = clamp_to_int(static_cast<int64_t>(party_gold) + price);
  item->name[0] = 0;
  item->shown_name[0] = 0;
  compact_backpack(999);
  rebuild_list_after(ListChange::row_taken_up, trade_list_count);
  update_encumbrance(characters[current_character]);
}

void pick_up_selected_item() {
  const Item *row = selected_row();
  if (!row || !receiver_takes_items()) return;
  const int slot = row->x;
  if (slot < 0 || slot >= current_ground_capacity()) return;
  if (in_battle()) {
    if (acting_points() < 1) {
      inventory_message("Not enough movement points.");
      return;
    }
    spend_acting_points(1);
  }
  Item &lying = current_ground_table()[slot];
  if (has_word(lying.name, "coins")) {
    party_gold = clamp_to_int(static_cast<int64_t>(party_gold) + parse_stack_count(lying.name));
  } else {
    add_item(transfer_target, lying);
  }
  remove_ground_item(slot);
  rebuild_list_after(ListChange::row_taken_up, trade_list_count);
}
