// A monster's turn lets a burst loose through the table; the burst the
// higher folder put there takes a turn again: a circle of calls.
#include "effects.h"

EffectLinks effect_links;

void lower_monster_turn(int strength) {
  if (strength > 0) effect_links.burst(strength - 1);
}
