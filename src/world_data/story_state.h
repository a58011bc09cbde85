// The story's variables, saved with the game (defined in world_data_state.cpp).
#pragma once

#include <cstdint>

// Quest variable N is entry N; a new game clears 0..99.
extern int32_t quest_vars[1000];
