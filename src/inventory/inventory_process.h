// What the inventory keeps for the whole process: the shop table, a rule
// table filled at start-up (init_shops), which the reset of the game's state
// leaves.
#pragma once

#include "inventory/shops.h"

struct inventory_process_record {
  Shop shops[shop_count]{};
};
extern inventory_process_record inventory_process;

inline constexpr auto &shops = inventory_process.shops;
