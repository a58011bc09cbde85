// The stacked rows of the inventory list: what one member carries (or what
// lies on the inventory cell), like items joined into one row.
#pragma once

#include <cstdint>

#include "items/item.h"

constexpr int trade_list_capacity = 200;

struct TradeListInfo {
  int32_t base_price;
  int32_t identified;
  int32_t recharge_kind;
  int32_t looks_unidentified;
};

// trade_list, trade_list_info, trade_list_count and trade_list_of_member
// (inventory/inventory_state.h).

// Rebuilds trade_list for current_character (or the inventory cell's ground).
void list_backpack_lines();

#include "inventory/inventory_state.h"
