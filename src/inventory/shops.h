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

extern Shop shops[shop_count];
// Row r owns records 15r..15r+14; records 510.. are never addressed. Saved raw.
extern Item shop_stock[shop_stock_capacity];
static_assert(sizeof(shop_stock) == 306000);

// Fills the 34 rows of shops.
void init_shops();
