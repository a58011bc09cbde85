// The turn of a creature the monster rules play: it spends its points and
// does nothing.
#include "battle/monster_turn.h"

#include "battle/battle_creatures.h"
#include "battle/battle_run_state.h"

void monster_take_turn() {
  if (is_creature_index(active_creature)) battle_creatures[active_creature].action_points = 0;
}
