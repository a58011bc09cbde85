// How long lasting spell states hold: no time at all.
#include "magic/spell_durations.h"

SpellDuration outside_battle_duration(int) { return {0, 1}; }
SpellDuration beneficial_spell_duration(int) { return {0, 1}; }
SpellDuration hostile_spell_duration(int, int) { return {0, 1}; }
