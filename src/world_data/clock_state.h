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

extern GameClock game_clock;
constexpr int32_t last_year = 30000;

// 1 while a rest runs: exploration turns then add no seconds of their own.
extern int32_t resting_flag;
// Drawn every day and kept in the saved game; no rule reads them.
extern int32_t daily_roll_a;
extern int32_t daily_roll_b;
