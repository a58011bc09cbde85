// Helpful spells on one battle creature: they do nothing.
#include "magic/spell_conditions.h"

void apply_beneficial_spell(int, int, int) {}
