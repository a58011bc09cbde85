// The bestiary's part of the game's state: the row of the creature table
// that the arena rewrites with each new gladiator and the saved game keeps.
// The rest of the table is rules, built once at start-up, which the reset
// leaves.
#include "bestiary/bestiary_state.h"

#include "bestiary/creature_template.h"

namespace {

// The arena's row as the table was last built: what a fresh process has.
CreatureTemplate built_arena_record;

}  // namespace

void keep_built_arena_record() { built_arena_record = creature_templates[kind_arena_special]; }

void reset_bestiary_state() { creature_templates[kind_arena_special] = built_arena_record; }
