// What a death or a hard push leaves. The marks are the view's (they change
// nothing in play); the belongings that fall are the rules'.
#include "battle/remains.h"

#include "battle/battle_view.h"
#include "battle/creature_death.h"
#include "bodies/battle_creatures.h"

void leave_remains(int creature) {
  if (!is_creature_index(creature)) return;
  battle_view.paint_remains(creature);
  drop_creature_items(creature);
}

void spray_blood_around(int creature) {
  if (!is_creature_index(creature)) return;
  battle_view.spray_blood_around(creature);
  if (creature < party_body_count) drop_character_inventory(creature);
}

void splatter_blood_at(int creature, int x, int y) {
  if (!is_creature_index(creature)) return;
  battle_view.splatter_blood_at(creature, x, y);
}
