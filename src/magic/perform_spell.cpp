// Carrying out a spell once cast, read, drunk or zapped: it has no effect.
#include "magic/perform_spell.h"

void perform_spell(int, int) {}
