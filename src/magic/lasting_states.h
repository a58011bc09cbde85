// The party's lasting spell states outside battle, heals and poison cures,
// bringing a member back, and Dispel in and out of battle.
#pragma once

// The rage a potion of rage gives (status 6), passed as the spell.
constexpr int rage_potion_state = 1001;

// cure_poison kinds besides the identifiers of Weaken and Neutralise Poison.
constexpr int heal_minor = 0, heal_serious = 1, heal_critical = 2;

void apply_spell_status(int member, int spell);
void cure_poison(int member, int kind);
void resurrect_character(int member);
// A party member outside battle, any battle creature in battle.
void dispel_character(int creature, int spell);
