// Weapon blows. Not built yet: a blow neither hits nor misses.
#include "battle/melee_resolution.h"

void resolve_melee_attack(int, int, int) {}
int creature_db(int) { return 0; }
int creature_ac(int) { return 0; }
int attack_angle(int, int) { return 0; }
