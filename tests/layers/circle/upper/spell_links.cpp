// Fills the whole table at once with another file's spells.
#include "../lower/effects.h"

int spell_hostile(int target);
void spell_spray(int x, int y);
void spell_storm(int strength);
void spell_burst(int strength);

void install_spells() { effect_links = {spell_hostile, spell_spray, spell_storm, spell_burst}; }
