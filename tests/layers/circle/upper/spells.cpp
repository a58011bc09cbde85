// The spells the table holds; the burst calls the lower turn back.
#include "../lower/effects.h"

int spell_hostile(int target) { return target; }
void spell_spray(int, int) {}
void spell_storm(int) {}
void spell_burst(int strength) { lower_monster_turn(strength); }
