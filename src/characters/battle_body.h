// What the character rules read and write of a party member's battle body
// while a battle runs (party member i's body is battle creature i): its hit
// points, death and bleeding. The battle, which sits above the characters,
// installs it (install_battle_links).
#pragma once

struct BattleBody {
  int (*battle_creature_hit_points)(int index);
  int (*battle_creature_max_hit_points)(int index);
  // Sets current and maximum hit points.
  void (*set_battle_creature_hit_points)(int index, int hit_points, int max_hit_points);
  // 1 when the body is dead.
  int (*battle_creature_dead)(int index);
  // The bleeding counter, 0 when the body does not bleed.
  int (*battle_creature_bleeding)(int index);
};
extern BattleBody battle_body;
