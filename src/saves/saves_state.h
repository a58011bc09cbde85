// The saved games' part of the game's state (see base/base_state.h): the
// load menu's view of the registry.
#pragma once

#include <cstdint>

#include "saves/saved_games.h"

struct saves_state_record {
  char saved_game_names[saved_game_slot_count][saved_game_name_size]{};
  SavedGameInfo saved_game_info[saved_game_slot_count]{};
  int32_t selected_saved_game = 0;
};
extern saves_state_record saves_state;

inline constexpr auto &saved_game_names = saves_state.saved_game_names;
inline constexpr auto &saved_game_info = saves_state.saved_game_info;
inline constexpr auto &selected_saved_game = saves_state.selected_saved_game;

// The registry's view as a fresh process has it.
void reset_saves_state();
