// What the character rules read and write of the battle creatures while a
// battle runs: party member i's body is battle creature i. Defined by the
// battle (src/battle/pending_battle_body.cpp holds the waiting forms).
#pragma once

// 1 when the Confuse Monster slot or slot 8 of the creature is above 0.
int battle_creature_is_confused(int index);
// 1 when the creature stands in water and does not fly.
int battle_creature_is_swimming(int index);
// The creature's effect counter of a status slot (0..399), 0 for others.
int battle_creature_effect(int index, int slot);
// Current hit points, and the setting of current and maximum hit points.
int battle_creature_hit_points(int index);
void set_battle_creature_hit_points(int index, int hit_points, int max_hit_points);
// A monster's damage value and attack mode (1 = missiles).
int battle_creature_damage(int index);
int battle_creature_attack_mode(int index);
// The body weight of the creature kind the creature was made from.
int battle_creature_body_weight(int index);
