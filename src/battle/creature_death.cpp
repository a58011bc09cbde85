// Deaths of battle creatures. Not built yet beyond the death itself: no
// cry, corpse, story event or drop.
#include "battle/creature_death.h"

#include "battle/battle_creatures.h"

void kill_creature(int creature, int) {
  if (!is_creature_index(creature)) return;
  battle_creatures[creature].hit_points = 0;
  battle_creatures[creature].dead = 1;
}

void drop_creature_items(int) {}
void drop_character_inventory(int) {}
