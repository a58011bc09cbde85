// The three world maps, one for each isle: open field, where the level people
// keep still and the party meets travellers instead.
#pragma once

#include "world_data/level_numbers.h"

inline bool is_world_map_level(int level) {
  return level == level_tamvorisk_map || level == level_anhsirk_map || level == level_ralos_map;
}
