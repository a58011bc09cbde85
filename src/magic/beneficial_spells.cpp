// Helpful spells on one battle creature. Not built yet: they do nothing.
#include "magic/spell_conditions.h"

void apply_beneficial_spell(int, int, int) {}
