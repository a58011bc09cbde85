// The bestiary's part of the game's state (see base/base_state.h).
#pragma once

// Called by the build of the creature table: the arena's row as built.
void keep_built_arena_record();
// The arena's row back as the creature table was built.
void reset_bestiary_state();
