// Hostile spells on one battle creature and Blink's jump: every target
// resists, and nobody blinks.
#include "magic/spell_conditions.h"

int apply_hostile_spell(int, int, int, int) { return 0; }
int blink_to_random_square(int) { return 0; }
