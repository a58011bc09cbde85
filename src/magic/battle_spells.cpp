// The party's spells in battle: a spell cast in battle has no effect.
#include "magic/battle_spells.h"

void cast_battle_spell(int) {}
