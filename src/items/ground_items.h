// Items lying on the current level or the battlefield, and the pictures the
// map and battle views draw for them.
#pragma once

#include <cstdint>

#include "items/item.h"

constexpr int ground_item_capacity = 600;
constexpr int battle_ground_item_capacity = 400;

struct GroundItemIcon {
  int32_t sheet_x;   // picture corner on graphics_sheet; -1 = not drawn
  int32_t sheet_y;
  int32_t offset_x;  // 0..15 from the cell's corner
  int32_t offset_y;
};

struct IconCell {
  int32_t x;
  int32_t y;
};

// ground_items, battle_ground_items and their icons are in the state record
// (items/item_state.h). A free slot has x -1. The level's table is saved;
// the battle's is not.

// The table in use (the battle's while battle_flag is 1) and its capacity.
Item *current_ground_table();
GroundItemIcon *current_ground_icons();
int current_ground_capacity();

// Stores the item at the cell in the first free slot; 0 when stored, -1 when the table is full.
int drop_item_on_ground(Item item, int x, int y);
// Frees the slot (names "", x = y = -1); its icon entry stays.
void remove_ground_item(int slot);
// The icon of a slot of the current table.
GroundItemIcon ground_item_icon(int slot);
// Recomputes the icon of every used slot of the current table.
void refresh_ground_item_icons();

// The picture of an item name on graphics_sheet.
IconCell item_icon(const char *name);

#include "items/item_state.h"
