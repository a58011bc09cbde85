// The battle creatures as the character rules see them. No battle runs
// (battle_flag stays 0) and the battle holds no creatures, so the rules
// never ask in play: every answer is "nothing".
#include "battle/battle_creatures.h"

#include "battle/battle_links.h"
#include "characters/battle_body.h"
#include "characters/battle_body_state.h"
#include "characters/battle_creature_values.h"

int battle_creature_hit_points(int) { return 0; }
int battle_creature_max_hit_points(int) { return 0; }
void set_battle_creature_hit_points(int, int, int) {}
int battle_creature_dead(int) { return 0; }
int battle_creature_bleeding(int) { return 0; }

int battle_creature_effect(int, int) { return 0; }
void set_battle_creature_effect(int, int, int) {}
int battle_creature_is_confused(int) { return 0; }
int battle_creature_is_swimming(int) { return 0; }

int battle_creature_damage(int) { return 0; }
int battle_creature_attack_mode(int) { return 0; }
int battle_creature_body_weight(int) { return 0; }
int battle_creature_resistance(int, int) { return 0; }
int test_creature_flag(int, const char *) { return 0; }

void install_battle_body() {
  battle_body.battle_creature_hit_points = battle_creature_hit_points;
  battle_body.battle_creature_max_hit_points = battle_creature_max_hit_points;
  battle_body.set_battle_creature_hit_points = set_battle_creature_hit_points;
  battle_body.battle_creature_dead = battle_creature_dead;
  battle_body.battle_creature_bleeding = battle_creature_bleeding;
}

void install_battle_body_state() {
  battle_body_state.battle_creature_effect = battle_creature_effect;
  battle_body_state.set_battle_creature_effect = set_battle_creature_effect;
  battle_body_state.battle_creature_is_confused = battle_creature_is_confused;
  battle_body_state.battle_creature_is_swimming = battle_creature_is_swimming;
}

void install_battle_creature_values() {
  battle_creature_values.battle_creature_damage = battle_creature_damage;
  battle_creature_values.battle_creature_attack_mode = battle_creature_attack_mode;
  battle_creature_values.battle_creature_body_weight = battle_creature_body_weight;
  battle_creature_values.battle_creature_resistance = battle_creature_resistance;
  battle_creature_values.test_creature_flag = test_creature_flag;
}
