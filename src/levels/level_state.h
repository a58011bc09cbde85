// The current level held in memory: the people and things on it and the
// per-level tables of the whole game. Its number, grids and cell notes are
// the level data's, below the items, which read them.
#pragma once

#include <cstdint>

#include "items/ground_items.h"
#include "levels/level_records.h"
#include "world_data/cell_notes.h"
#include "world_data/level_grid.h"

// The tables themselves (the people, their goals, homes and goods, the goods
// of the fight about to start, which every caller of run_battle that fights a
// person or opens a container writes whole first and which is not saved, the
// doors and the per-level tables) are the world's state.
#include "levels/world_state.h"

// Empties the people, their lists, the ground items and the explored cells.
void clear_level_state();
// Rebuilds door_cells from the map (row by row, at most 100).
void collect_door_cells();
