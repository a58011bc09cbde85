// The party's purse and name, kept with the saved party globals, and whether
// the game is over (the whole party has fallen).
#pragma once

#include <cstdint>

// party_gold, party_name and game_over_flag (characters/character_state.h).

#include "characters/character_state.h"
