// The conditions a hit leaves. Not built yet beyond the damage itself:
// there is no Mana Shield, and no hit leaves a condition.
#include "battle/hit_conditions.h"

#include "battle/battle_creatures.h"

void absorb_by_mana_shield(int creature, int amount) {
  if (!is_creature_index(creature)) return;
  BattleCreature &c = battle_creatures[creature];
  c.hit_points -= amount;
  if (c.hit_points < 0) c.hit_points = 0;
}

void wake_creature(int) {}
void apply_critical_effects(int, int) {}
void stun_or_confuse(int, int) {}
void poison_creature(int, int) {}
void bleed(int, int) {}
void petrify_creature(int) {}
void divide_creature(int) {}
void knock_back(int, int, int) {}
