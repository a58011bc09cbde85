// The story's variables, saved with the game (defined in world_data_state.cpp).
#pragma once

#include <cstdint>

// quest_vars: quest variable N is entry N; a new game clears 0..99.
#include "world_data/world_data_state.h"
