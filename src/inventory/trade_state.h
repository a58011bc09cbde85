// The inputs the inventory and trade screen is given by whoever opens it;
// the price rules read them too.
#pragma once

#include <cstdint>

// 1 while trading with record 8.
extern int32_t trade_mode;
// Shop row whose price factor applies; -1 none, 666 a trader outside the table.
extern int32_t current_shop;
// The trader or service the party deals with (set before a trade opens).
extern int32_t service_code;
// The member whose Trading skill adjusts prices; 9 and above: no adjustment.
extern int32_t trading_character;
// The member (in battle: the battle creature) the screen's transfers act for.
extern int32_t transfer_target;
// The cell whose lying items the inventory screen lists.
extern int32_t inventory_ground_x;
extern int32_t inventory_ground_y;
// The "AC:" and "DB:" figures the screen shows: characters/backpack.h.
