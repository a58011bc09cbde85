// The current level held in memory: the people and things on it and the
// per-level tables of the whole game. Its number, grids and cell notes are
// the level data's, below the items, which read them.
#pragma once

#include <cstdint>

#include "items/ground_items.h"
#include "levels/level_records.h"
#include "world_data/cell_notes.h"
#include "world_data/level_grid.h"

extern LevelNpc level_npcs[level_npc_capacity];
extern NpcGoal npc_goals[level_npc_capacity];
extern NpcHome npc_homes[level_npc_capacity];
extern ItemList item_lists[level_npc_capacity];
// The goods of the fight about to start; every caller of run_battle that
// fights a person or opens a container writes it whole first. Not saved.
extern ItemList work_item_list;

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

// Empties the people, their lists, the ground items and the explored cells.
void clear_level_state();
// Rebuilds door_cells from the map (row by row, at most 100).
void collect_door_cells();
