// The grids of the level in memory: its number, the Block of every cell,
// what the party explored and sees, and its light; with what the item rules
// read of a cell through the tile table.
#pragma once

#include <cstdint>

// The grids are 97 x 97, cell (x, y) at x * 97 + y; 0..95 are played.
constexpr int level_grid_side = 97;
constexpr int level_grid_cells = level_grid_side * level_grid_side;
constexpr int level_playable_side = 96;
constexpr int cell_index(int x, int y) { return x * level_grid_side + y; }
inline int cell_in_bounds(int x, int y) { return x >= 0 && x < 96 && y >= 0 && y < 96; }

// current_level, level_map, explored_cells, visible_cells and level_light_map
// are in the state record (world_data/world_data_state.h).

// The Block of a cell as a checked index into the tile table.
int cell_block(int x, int y);
// 1 when the Block of the cell (0..96 each way) hides items lying on it:
// containers and a few Blocks that cover the ground.
int cell_hides_items(int x, int y);
// 1 when the cell (any x, y) holds an open chest, whose items are listed as
// its contents.
int cell_holds_chest(int x, int y);

#include "world_data/world_data_state.h"
