// What a death or a hard push leaves: no marks, only the belongings fall.
#include "battle/remains.h"

#include "battle/battle_creatures.h"
#include "battle/creature_death.h"

void leave_remains(int creature) { drop_creature_items(creature); }

void spray_blood_around(int creature) {
  if (creature >= 0 && creature < party_body_count) drop_character_inventory(creature);
}

void splatter_blood_at(int, int, int) {}
