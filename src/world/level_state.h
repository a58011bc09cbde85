// The current level held in memory: its grids, the things on it and the
// per-level tables of the whole game.
#pragma once

#include <cstdint>

#include "items/ground_items.h"
#include "world/level_records.h"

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

extern LevelNpc level_npcs[level_npc_capacity];
extern NpcGoal npc_goals[level_npc_capacity];
extern NpcHome npc_homes[level_npc_capacity];
extern ItemList item_lists[level_npc_capacity];
// The goods of the fight about to start; every caller of run_battle that
// fights a person or opens a container writes it whole first. Not saved.
extern ItemList work_item_list;

extern CellNote cell_notes[cell_note_capacity];
extern int32_t last_cell_note;  // highest entry in use, -1 when none

constexpr int door_cell_capacity = 100;
struct DoorCell {
  int32_t x;
  int32_t y;
};
extern DoorCell door_cells[door_cell_capacity];
extern int32_t door_cell_count;

// Per level number.
extern uint16_t level_visited[500];
extern uint16_t level_last_visit_day[500];
static_assert(sizeof(level_visited) == 1000);

// The Block of a cell as a checked index into the tile table.
int cell_block(int x, int y);
// 1 when the Block of the cell (0..96 each way) hides items lying on it:
// containers and a few Blocks that cover the ground.
int cell_hides_items(int x, int y);

// Empties the people, their lists, the ground items and the explored cells.
void clear_level_state();
// Rebuilds door_cells from the map (row by row, at most 100).
void collect_door_cells();
// Sets last_cell_note from the table.
void recount_cell_notes();
// Removes note i, closing the gap.
void remove_cell_note(int index);
