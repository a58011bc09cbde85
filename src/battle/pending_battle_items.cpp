// WAITING: weak forms of battle services the item rules call; no battle runs
// until the battle lands, so they are never reached in play. The battle's
// own definitions override these; delete this file then.
#include "battle/battle_items.h"

__attribute__((weak)) void set_battle_creature_effect(int, int, int) {}
__attribute__((weak)) int battle_creature_resistance(int, int) { return 0; }
__attribute__((weak)) int test_creature_flag(int, const char *) { return 0; }
