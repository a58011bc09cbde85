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

// The number of the level in memory.
extern int32_t current_level;
// Block id of every cell of the current level, cell (x, y) at x * 97 + y.
extern uint32_t level_map[level_grid_cells];
extern uint16_t explored_cells[level_grid_cells];
// 1 = in the party's sight now; not saved.
extern uint16_t visible_cells[level_grid_cells];
// 1072 marks a cell lit by daylight; filled on every level entry and load.
extern int32_t level_light_map[level_grid_cells];

// The Block of a cell as a checked index into the tile table.
int cell_block(int x, int y);
// 1 when the Block of the cell (0..96 each way) hides items lying on it:
// containers and a few Blocks that cover the ground.
int cell_hides_items(int x, int y);
// 1 when the cell (any x, y) holds an open chest, whose items are listed as
// its contents.
int cell_holds_chest(int x, int y);
