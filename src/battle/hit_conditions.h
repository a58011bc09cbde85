// The lasting conditions a hit can leave: damage through the Mana Shield,
// waking, the extras of a critical blow, a failed spell's backlash, poison,
// blood on the pictures, petrification, division and knock-back.
#pragma once

// A monster's "weapon class" for the critical effects.
constexpr int monster_weapon_class = 60;

// Poison levels of slot 4 (the upkeep gives each its damage).
constexpr int poison_light = 1, poison_strong = 2, poison_weakened_light = 3, poison_weakened_strong = 4,
              poison_deadly = 30, poison_weakened_deadly = 31;

// Damage to the creature, through its Mana Shield while the shield holds;
// never below 0 hit points; does not kill.
void absorb_by_mana_shield(int creature, int amount);
void wake_creature(int creature);
void apply_critical_effects(int defender, int weapon_class);
void stun_or_confuse(int creature, int chance);
void poison_creature(int creature, int level);
// Blood on the creature's pictures (the view paints the drops); nothing
// for a creature with DNB or a maximum of 0.
void bleed(int creature, int damage);
void petrify_creature(int creature);
// The stone half of every petrification: the statue (none when the object
// table is full), the member's killer, the death and its message. The
// callers add the camera, the drawing and the pause.
void turn_to_stone(int creature, int killer);
void divide_creature(int creature);
void knock_back(int attacker, int defender, int squares);
