// The level and story data's part of the game's state: the level in memory
// (its number and grids, its cell notes), the clock and the quest variables.
// The tile table is rules, built at start-up; the reset leaves it.
#include "world_data/world_data_state.h"

#include "base/base_state.h"
#include "world_data/cell_notes.h"
#include "world_data/clock_state.h"
#include "world_data/level_grid.h"
#include "world_data/story_state.h"

namespace {

constexpr int32_t no_cell_note = -1;

}  // namespace

int32_t current_level = 0;
uint32_t level_map[level_grid_cells];
uint16_t explored_cells[level_grid_cells];
uint16_t visible_cells[level_grid_cells];
int32_t level_light_map[level_grid_cells];

CellNote cell_notes[cell_note_capacity];
int32_t last_cell_note = no_cell_note;

GameClock game_clock = {};
int32_t resting_flag = 0;
int32_t daily_roll_a = 0;
int32_t daily_roll_b = 0;
int32_t quest_vars[1000];

void reset_world_data_state() {
  current_level = 0;
  zero_fill(level_map);
  zero_fill(explored_cells);
  zero_fill(visible_cells);
  zero_fill(level_light_map);
  zero_fill(cell_notes);
  last_cell_note = no_cell_note;

  game_clock = {};
  resting_flag = 0;
  daily_roll_a = 0;
  daily_roll_b = 0;
  zero_fill(quest_vars);
}
