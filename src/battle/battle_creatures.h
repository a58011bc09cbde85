// The battle's answers about its creatures while a battle runs: party member
// i's body is battle creature i. The character rules reach them through the
// links the battle fills (characters/battle_body.h, battle_body_state.h,
// battle_creature_values.h), where each is described.
#pragma once

int battle_creature_hit_points(int index);
int battle_creature_max_hit_points(int index);
void set_battle_creature_hit_points(int index, int hit_points, int max_hit_points);
int battle_creature_dead(int index);
int battle_creature_bleeding(int index);

int battle_creature_effect(int index, int slot);
void set_battle_creature_effect(int index, int slot, int value);
int battle_creature_is_confused(int index);
int battle_creature_is_swimming(int index);

int battle_creature_damage(int index);
int battle_creature_attack_mode(int index);
int battle_creature_body_weight(int index);
int battle_creature_resistance(int index, int harm_kind);
int test_creature_flag(int index, const char *code);
