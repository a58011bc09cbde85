// All battle damage that is not a weapon blow: spells, touches, breath,
// things thrown, burning ground, collisions and the riders of weapons. The
// kind says what hits: a spell identifier or one of the kinds below.
#pragma once

#include <cstdint>

#include "bodies/battle_creatures.h"  // battle_creature_capacity

// Damage kinds besides the spell identifiers (the thrown kinds are in
// spell_missile.h, the breaths in missile_flight.h).
constexpr int damage_cause_minor_wound = 667;
constexpr int damage_cause_serious_wound = 668;
constexpr int damage_impact_strongest = 700;  // 700 .. 705, strongest first
constexpr int damage_impact_weakest = 705;
constexpr int damage_fire_touch = 800;   // 801 strong
constexpr int damage_ice_touch = 802;    // 803 strong; 802 also "The Freezer"
constexpr int damage_shock_touch = 804;  // 805 strong
constexpr int damage_none = 3022;

// The impact kind of a creature driven into another, by their weight difference.
int impact_damage_kind(int weight_difference);

// In the battle's state record (battle/battle_run_state.h): apocalypse_marks,
// 1 for the creatures Apocalypse killed in the cast being shown; and
// damage_source, the creature damage is credited to (the one healed by Drain
// Life, whose jewellery and alignment count, who gets the kill): the attacker
// while a blow is resolved (its riders and the collisions of its push), else
// -1 for active_creature.
// damage_source when it names a creature, else the creature really acting
// (active_creature, or viewpoint_creature while a cursor is shown).
int damage_credited_creature();

// Nothing for target -1 or a target that is already dead.
void inflict_spell_damage(int kind, int target);
void cast_apocalypse(int caster, int spell);

#include "battle/battle_run_state.h"
