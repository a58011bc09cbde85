// Whom a monster fights and how it walks there: no creature has a target,
// and a step spends the mover's points without moving it.
#include "battle/monster_targeting.h"

#include "battle/battle_creatures.h"
#include "battle/battle_run_state.h"

void choose_ai_target(int creature) {
  if (is_creature_index(creature)) battle_creatures[creature].ai_target = -1;
}

void monster_move_step(int) {
  if (is_creature_index(active_creature)) battle_creatures[active_creature].action_points = 0;
}

void monster_move_to_square(int, int) {
  if (is_creature_index(active_creature)) battle_creatures[active_creature].action_points = 0;
}
