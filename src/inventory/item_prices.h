// The price of an item from its name and charges, with the buying and
// selling adjustment of the trading member's skill.
#pragma once

#include "items/item.h"

// Price in gold, adjusted for trading when trading_character is 0..8.
int item_price(const char *name, int charges);
// item_price of the shown name with no trading adjustment.
int item_base_price(const Item &item);
// Gold for recharging a wand.
int wand_recharge_cost(const Item &item);
// The spell_table position of the spell the true name carries, -1 if none.
int spell_of_item(const Item &item);
