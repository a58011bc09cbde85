// The world's part of the game's state (see base/base_state.h).
#pragma once

// The people and goods of the level in memory, the per-level tables, the
// followers, the mercenaries, the slot, the conversation and the exploration
// screen's values as a fresh process has them.
void reset_world_state();
