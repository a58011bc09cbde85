// The level and story data's part of the game's state (see base/base_state.h).
#pragma once

#include <cstdint>

#include "world_data/cell_notes.h"
#include "world_data/clock_state.h"
#include "world_data/level_grid.h"

constexpr int32_t no_cell_note = -1;
constexpr int quest_variable_count = 1000;

struct world_data_state_record {
  // The number of the level in memory.
  int32_t current_level = 0;
  // Block id of every cell of the current level, cell (x, y) at x * 97 + y.
  uint32_t level_map[level_grid_cells]{};
  uint16_t explored_cells[level_grid_cells]{};
  // 1 = in the party's sight now; not saved.
  uint16_t visible_cells[level_grid_cells]{};
  // 1072 marks a cell lit by daylight; filled on every level entry and load.
  int32_t level_light_map[level_grid_cells]{};

  CellNote cell_notes[cell_note_capacity]{};
  int32_t last_cell_note = no_cell_note;  // highest entry in use, -1 when none

  GameClock game_clock{};
  // 1 while a rest runs: exploration turns then add no seconds of their own.
  int32_t resting_flag = 0;
  // Drawn every day and kept in the saved game; no rule reads them.
  int32_t daily_roll_a = 0;
  int32_t daily_roll_b = 0;
  // Quest variable N is entry N; a new game clears 0..99.
  int32_t quest_vars[quest_variable_count]{};
};
extern world_data_state_record world_data_state;

inline constexpr auto &current_level = world_data_state.current_level;
inline constexpr auto &level_map = world_data_state.level_map;
inline constexpr auto &explored_cells = world_data_state.explored_cells;
inline constexpr auto &visible_cells = world_data_state.visible_cells;
inline constexpr auto &level_light_map = world_data_state.level_light_map;
inline constexpr auto &cell_notes = world_data_state.cell_notes;
inline constexpr auto &last_cell_note = world_data_state.last_cell_note;
inline constexpr auto &game_clock = world_data_state.game_clock;
inline constexpr auto &resting_flag = world_data_state.resting_flag;
inline constexpr auto &daily_roll_a = world_data_state.daily_roll_a;
inline constexpr auto &daily_roll_b = world_data_state.daily_roll_b;
inline constexpr auto &quest_vars = world_data_state.quest_vars;

// The grids of the level in memory and its number, the cell notes, the clock
// and the quest variables as a fresh process has them.
void reset_world_data_state();
