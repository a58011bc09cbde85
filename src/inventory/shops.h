// The shop table and the saved stock of every shop.
#pragma once

#include "items/item.h"

constexpr int shop_count = 34;
constexpr int shop_slots = 15;          // per row; the first 14 are traded
constexpr int shop_stock_capacity = 2250;

struct Shop {
  int32_t ware_kind;    // what generate_shop_item makes; 666 = never restocked
  int32_t stock_size;   // restocking replaces one of slots 0..stock_size-1
  double price_factor;  // buying multiplies by it, selling divides by it
};

// shops, the table (inventory/inventory_process.h), and shop_stock, the
// stock of every shop (inventory/inventory_state.h).

// Fills the 34 rows of shops.
void init_shops();

#include "inventory/inventory_state.h"
#include "inventory/inventory_process.h"
