// The inputs the inventory and trade screen is given by whoever opens it;
// the price rules read them too.
#pragma once

#include <cstdint>

// trade_mode, current_shop, service_code, trading_character,
// inventory_ground_x and _y, transfer_target, return_character, trader_name
// and trader_portrait (inventory/inventory_state.h).
// The "AC:" and "DB:" figures the screen shows: characters/backpack.h.

// The ground cell callers leave after use: no cell.
constexpr int32_t no_ground_cell_x = -141;
constexpr int32_t no_ground_cell_y = -5451;

#include "inventory/inventory_state.h"
