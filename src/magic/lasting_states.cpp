// The party's lasting states, heals, resurrection and Dispel: each does
// nothing.
#include "magic/lasting_states.h"

void apply_spell_status(int, int) {}
void cure_poison(int, int) {}
void resurrect_character(int) {}
void dispel_character(int, int) {}
