// The bestiary's part of the game's state: the row of the creature table
// that the arena rewrites with each new gladiator and the saved game keeps.
// The rest of the table is rules, built once at start-up, which the reset
// leaves. The row lives in the table, where every rule finds a kind by its
// number, so the bestiary has no state record: its reset puts the row back
// as the table was built (both in bestiary/bestiary_process.h).
#include "bestiary/bestiary_state.h"

#include "bestiary/bestiary_process.h"

void keep_built_arena_record() { bestiary_process.built_arena_record = creature_templates[kind_arena_special]; }

void reset_bestiary_state() { creature_templates[kind_arena_special] = bestiary_process.built_arena_record; }
