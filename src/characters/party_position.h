// Where the party stands on the current level (Game::set_party_position
// sets both, in party_position.cpp).
#pragma once

// party_x and party_y (characters/character_state.h).

#include "characters/character_state.h"
