// A battle body's values by its number, for the rules that name a body by
// a party index or a creature number and ask whether a battle is on
// themselves (the character rules, the inventory, the arena): party member
// i's body is battle creature i. Any number outside the table reads as a
// body that holds nobody (0) and takes no write.
#pragma once

int battle_creature_hit_points(int index);
int battle_creature_max_hit_points(int index);
// Sets current and maximum hit points.
void set_battle_creature_hit_points(int index, int hit_points, int max_hit_points);
// 1 when the body is dead.
int battle_creature_dead(int index);
// The bleeding counter, 0 when the body does not bleed.
int battle_creature_bleeding(int index);

// The creature's effect counter of a status slot (0..399), 0 for others.
int battle_creature_effect(int index, int slot);
// Sets the creature's effect counter of a status slot (0..399).
void set_battle_creature_effect(int index, int slot, int value);
// 1 when the Confuse Monster slot or slot 8 of the creature is above 0.
int battle_creature_is_confused(int index);

// A monster's damage value and attack mode (1 = missiles).
int battle_creature_damage(int index);
int battle_creature_attack_mode(int index);
// The body weight of the creature kind the creature was made from.
int battle_creature_body_weight(int index);
// The creature's own resistance 0 fire, 1 cold, 2 magic, 3 shock, 4 poison.
int battle_creature_resistance(int index, int harm_kind);
