// One cast of a creature the monster rules play. Not built yet: nothing is cast.
#include "magic/monster_spell_casting.h"

void cast_monster_spell(int, int, int) {}
