// The level and story data's part of the game's state (see base/base_state.h).
#pragma once

// The grids of the level in memory and its number, the cell notes, the clock
// and the quest variables as a fresh process has them.
void reset_world_data_state();
