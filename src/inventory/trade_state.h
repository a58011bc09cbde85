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
// The cell whose lying items the inventory screen lists.
extern int32_t inventory_ground_x;
extern int32_t inventory_ground_y;
// The party member 0..7 who receives transferred, bought and picked-up items
// (in a battle the acting creature).
extern int32_t transfer_target;
// The record shown again when the screen is left while record 8 is shown.
extern int32_t return_character;
// The trading partner shown in the header: name, and portrait cell as halves
// of its picture's corner on graphics_sheet (x, then y).
extern char trader_name[60];
extern int32_t trader_portrait[2];
// The "AC:" and "DB:" figures the screen shows: characters/backpack.h.

// The ground cell callers leave after use: no cell.
constexpr int32_t no_ground_cell_x = -141;
constexpr int32_t no_ground_cell_y = -5451;
