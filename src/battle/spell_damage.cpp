// Damage that is not a weapon blow. Not built yet: it hurts nobody.
#include "battle/spell_damage.h"

#include <cstring>

int16_t apocalypse_marks[battle_creature_capacity];
int32_t damage_source = -1;

int impact_damage_kind(int weight_difference) {
  if (weight_difference > 1000) return damage_impact_strongest;
  if (weight_difference > 500) return damage_impact_strongest + 1;
  if (weight_difference > 200) return damage_impact_strongest + 2;
  if (weight_difference > 100) return damage_impact_strongest + 3;
  if (weight_difference > 0) return damage_impact_strongest + 4;
  return damage_impact_weakest;
}

void inflict_spell_damage(int, int) {}
void cast_apocalypse(int, int) {}

void reset_spell_damage() {
  std::memset(apocalypse_marks, 0, sizeof apocalypse_marks);
  damage_source = -1;
}
