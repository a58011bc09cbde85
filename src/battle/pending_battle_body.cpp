// WAITING: the battle defines these over battle_creatures; until it lands no
// battle runs (battle_flag stays 0), so the characters rules never reach them.
// They are weak: the battle's own definitions override them.
// Delete this file when the battle's own definitions arrive.
#include "battle/battle_body.h"

__attribute__((weak)) int battle_creature_is_confused(int) { return 0; }
__attribute__((weak)) int battle_creature_is_swimming(int) { return 0; }
__attribute__((weak)) int battle_creature_effect(int, int) { return 0; }
__attribute__((weak)) int battle_creature_hit_points(int) { return 0; }
__attribute__((weak)) void set_battle_creature_hit_points(int, int, int) {}
__attribute__((weak)) int battle_creature_damage(int) { return 0; }
__attribute__((weak)) int battle_creature_attack_mode(int) { return 0; }
__attribute__((weak)) int battle_creature_body_weight(int) { return 0; }

// The battle message line; no battle runs before the battle lands.
#include "battle/battle_interface.h"

__attribute__((weak)) void show_battle_message(const char *) {}
