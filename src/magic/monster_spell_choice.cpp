// The spellcasters of the monster rules: a caster spends its points and
// casts nothing.
#include "magic/monster_spell_choice.h"

#include "battle/battle_creatures.h"

void choose_monster_spell(int creature) {
  if (is_creature_index(creature)) battle_creatures[creature].action_points = 0;
}
