// The characters' part of the game's state (see base/base_state.h).
#pragma once

// The party, its cell, purse and name and the screens' working values as a
// fresh process has them.
void reset_character_state();
