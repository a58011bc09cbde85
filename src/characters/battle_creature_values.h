// What the combat rules read of a battle creature's own kind: its blows, its
// weight, its resistances and its ability codes. The battle installs it
// (install_battle_links).
#pragma once

struct BattleCreatureValues {
  // A monster's damage value and attack mode (1 = missiles).
  int (*battle_creature_damage)(int index);
  int (*battle_creature_attack_mode)(int index);
  // The body weight of the creature kind the creature was made from.
  int (*battle_creature_body_weight)(int index);
  // The creature's own resistance 0 fire, 1 cold, 2 magic, 3 shock, 4 poison.
  int (*battle_creature_resistance)(int index, int harm_kind);
  // 1 when the creature's ability codes contain the three-letter code (case-sensitive).
  int (*test_creature_flag)(int index, const char *code);
};
extern BattleCreatureValues battle_creature_values;
