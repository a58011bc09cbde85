// How long a lasting spell state holds after a battle or outside one, in
// game minutes: (base + 10) x factor for most, from the caster's casting
// skill or the fixed base of an item's or a blow's effect.
#pragma once

#include <cstdint>

constexpr int32_t item_duration_base = 90;

struct SpellDuration {
  int32_t base;
  int32_t factor;  // 2 with a worn item "of duration"
};

// Outside battle, for current_character as the caster.
SpellDuration outside_battle_duration(int spell);
// In battle, for active_creature as the caster.
SpellDuration beneficial_spell_duration(int spell);
SpellDuration hostile_spell_duration(int spell, int quiet);
