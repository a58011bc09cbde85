// What the item rules read of the current level. current_level and level_map
// live in level_state.cpp, the tiers in fresh_level.cpp.
#pragma once

#include <cstdint>

// The number of the level in memory.
extern int32_t current_level;
// Block id of every cell of the current level, cell (x, y) at x * 97 + y.
extern uint32_t level_map[97 * 97];
// Highest tier of random items found on the level (the lowest is 0).
int get_level_tier(int level);
