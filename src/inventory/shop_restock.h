// The wares of the shops: making one ware of a shop's kind, and the renewal
// of every shop's stock at a new game and once a day.
#pragma once

#include <cstdint>

// shop_item_charges (inventory/inventory_state.h): the charges of the ware
// the last generate_shop_item made, a wand's, else 0.

// Makes one ware of the kind (a row's ware_kind): its true name into
// text_line_buffer, its charges into shop_item_charges.
void generate_shop_item(int ware_kind);
// Replaces one ware of every restocked shop row at a random slot below the
// row's stock size. The world renews a mercenary on offer after each call.
void restock_shops();

#include "inventory/inventory_state.h"
