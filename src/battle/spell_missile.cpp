// Magic missiles and thrown things that settle: each reaches its target
// unseen, and no ball explodes.
#include "battle/spell_missile.h"

int animate_spell_missile(int, double, double, double, double) { return 0; }
void explode_ball(int, int, int) {}
