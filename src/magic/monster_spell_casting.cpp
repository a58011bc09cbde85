// One cast of a creature the monster rules play: nothing is cast.
#include "magic/monster_spell_casting.h"

void cast_monster_spell(int, int, int) {}
