// WAITING: weak forms of the battle body's values the character sheet reads,
// until the battle defines them; its own definitions override these.
#include "battle/battle_body_view.h"

__attribute__((weak)) int battle_creature_max_hit_points(int) { return 0; }
__attribute__((weak)) int battle_creature_dead(int) { return 0; }
__attribute__((weak)) int battle_creature_bleeding(int) { return 0; }
