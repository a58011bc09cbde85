// The inventory's part of the game's state (see base/base_state.h).
#pragma once

#include <cstdint>

#include "characters/inventory_entry.h"
#include "inventory/shops.h"
#include "inventory/trade_list.h"
#include "inventory/trade_state.h"

constexpr int32_t no_shop = -1;

struct inventory_state_record {
  // Row r owns records 15r..15r+14; records 510.. are never addressed. Saved raw.
  Item shop_stock[shop_stock_capacity]{};

  // The inventory screen's state; it keeps its values between visits.
  int32_t inventory_mode = inventory_plain;
  int32_t list_top = 0;
  int32_t list_cursor = 0;
  int32_t equipment_focus = 0;    // 0 the list has the cursor, 1 the equipment panel
  int32_t equipment_cursor = 0;   // line 0..9
  int32_t ground_items_here = 0;  // 1 when items lie on the ground cell

  // Rows of the inventory list: x holds the source slot, y the stack count.
  Item trade_list[trade_list_capacity]{};
  TradeListInfo trade_list_info[trade_list_capacity]{};
  int32_t trade_list_count = 0;
  // 1 when the list was built for a party member, 0 for record 8.
  int32_t trade_list_of_member = 0;

  // The inputs the inventory and trade screen is given by whoever opens it;
  // the price rules read them too. 1 while trading with record 8.
  int32_t trade_mode = 0;
  // Shop row whose price factor applies; -1 none, 666 a trader outside the table.
  int32_t current_shop = no_shop;
  // The trader or service the party deals with (set before a trade opens).
  int32_t service_code = 0;
  // The member whose Trading skill adjusts prices; 9 and above: no adjustment.
  int32_t trading_character = 0;
  // The cell whose lying items the inventory screen lists.
  int32_t inventory_ground_x = 0;
  int32_t inventory_ground_y = 0;
  // The party member 0..7 who receives transferred, bought and picked-up
  // items (in a battle the acting creature).
  int32_t transfer_target = 0;
  // The record shown again when the screen is left while record 8 is shown.
  int32_t return_character = 0;
  // The trading partner shown in the header: name, and portrait cell as
  // halves of its picture's corner on graphics_sheet (x, then y).
  char trader_name[60] = "";
  int32_t trader_portrait[2] = {0, 0};

  // The charges of the ware the last generate_shop_item made: a wand's, else 0.
  int32_t shop_item_charges = 0;
};
extern inventory_state_record inventory_state;

inline constexpr auto &shop_stock = inventory_state.shop_stock;
static_assert(sizeof(shop_stock) == 306000);
inline constexpr auto &inventory_mode = inventory_state.inventory_mode;
inline constexpr auto &list_top = inventory_state.list_top;
inline constexpr auto &list_cursor = inventory_state.list_cursor;
inline constexpr auto &equipment_focus = inventory_state.equipment_focus;
inline constexpr auto &equipment_cursor = inventory_state.equipment_cursor;
inline constexpr auto &ground_items_here = inventory_state.ground_items_here;
inline constexpr auto &trade_list = inventory_state.trade_list;
inline constexpr auto &trade_list_info = inventory_state.trade_list_info;
inline constexpr auto &trade_list_count = inventory_state.trade_list_count;
inline constexpr auto &trade_list_of_member = inventory_state.trade_list_of_member;
inline constexpr auto &trade_mode = inventory_state.trade_mode;
inline constexpr auto &current_shop = inventory_state.current_shop;
inline constexpr auto &service_code = inventory_state.service_code;
inline constexpr auto &trading_character = inventory_state.trading_character;
inline constexpr auto &inventory_ground_x = inventory_state.inventory_ground_x;
inline constexpr auto &inventory_ground_y = inventory_state.inventory_ground_y;
inline constexpr auto &transfer_target = inventory_state.transfer_target;
inline constexpr auto &return_character = inventory_state.return_character;
inline constexpr auto &trader_name = inventory_state.trader_name;
inline constexpr auto &trader_portrait = inventory_state.trader_portrait;
inline constexpr auto &shop_item_charges = inventory_state.shop_item_charges;

// The shops' stock, the inventory list and the trade screen's inputs as a
// fresh process has them.
void reset_inventory_state();
