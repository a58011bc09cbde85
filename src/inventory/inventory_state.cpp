// The inventory's part of the game's state: the shops' stock, the inventory
// screen's mode and cursors, the rows of its list and what it was opened
// with. The shop table is rules, built at start-up; the reset leaves it.
#include "inventory/inventory_state.h"

#include "base/base_state.h"
#include "inventory/shops.h"
#include "inventory/trade_list.h"
#include "inventory/trade_state.h"
#include "inventory_screen/inventory_screen.h"

constexpr int32_t no_shop = -1;

Item shop_stock[shop_stock_capacity];

int32_t inventory_mode = inventory_plain;
int32_t list_top = 0;
int32_t list_cursor = 0;
int32_t equipment_focus = 0;
int32_t equipment_cursor = 0;
int32_t ground_items_here = 0;

Item trade_list[trade_list_capacity];
TradeListInfo trade_list_info[trade_list_capacity];
int32_t trade_list_count = 0;
int32_t trade_list_of_member = 0;

int32_t trade_mode = 0;
int32_t current_shop = no_shop;
int32_t service_code = 0;
int32_t trading_character = 0;
int32_t inventory_ground_x = 0;
int32_t inventory_ground_y = 0;
int32_t transfer_target = 0;
int32_t return_character = 0;
char trader_name[60] = "";
int32_t trader_portrait[2] = {0, 0};

void reset_inventory_state() {
  zero_fill(shop_stock);
  inventory_mode = inventory_plain;
  list_top = 0;
  list_cursor = 0;
  equipment_focus = 0;
  equipment_cursor = 0;
  ground_items_here = 0;
  zero_fill(trade_list);
  zero_fill(trade_list_info);
  trade_list_count = 0;
  trade_list_of_member = 0;
  trade_mode = 0;
  current_shop = no_shop;
  service_code = 0;
  trading_character = 0;
  inventory_ground_x = 0;
  inventory_ground_y = 0;
  transfer_target = 0;
  return_character = 0;
  zero_fill(trader_name);
  zero_fill(trader_portrait);
}
