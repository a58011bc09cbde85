// The calendar of the running game and the values kept beside it. The rules
// that move it are the world's (world/game_clock.h).
#pragma once

#include <cstdint>

struct GameClock {
  int32_t hour;        // 0..23
  int32_t minute;      // 0..59
  int32_t second;      // 0..59
  int32_t day;         // day of the year, 1..365
  int32_t total_days;  // days since the game began
  int32_t year;        // 753 at a new game, never above 30000
};
static_assert(sizeof(GameClock) == 24);

constexpr int32_t last_year = 30000;

// game_clock, resting_flag and the daily rolls are in the state record
// (world_data/world_data_state.h).

#include "world_data/world_data_state.h"
