// The level and story data's part of the game's state: the level in memory
// (its number and grids, its cell notes), the clock and the quest variables.
// The tile table is rules, built at start-up (world_data/world_data_process.h);
// the reset leaves it.
#include "world_data/world_data_state.h"

#include "base/base_state.h"

constinit world_data_state_record world_data_state;

// Built in place: the record holds the level's grids, some 160 kilobytes.
void reset_world_data_state() { renew_record(world_data_state); }
