// Casting a spell: a cast does nothing and costs nothing.
#include "magic/casting.h"

void cast_spell(int) {}
int casting_chance(int, int, int) { return 0; }
int summoner_orb_bonus(int) { return 0; }
void report_spell_failure() {}
void flash_active_creature() {}
