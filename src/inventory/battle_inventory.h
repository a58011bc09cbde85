// What the inventory screen and item use ask of the battle while one runs:
// the acting creature, its points and square, and the few battle acts items
// cause. The battle installs these.
#pragma once

struct BattleInventoryLinks {
  int (*active_creature)();
  int (*action_points)(int creature);
  void (*spend_action_points)(int creature, int n);
  void (*creature_square)(int creature, int *x, int *y);
  void (*kill_creature)(int creature, int mode);
  void (*throw_item)(int slot);
  int (*in_gladiator_arena)();
  void (*centre_battle_camera)(int x, int y);
};
extern BattleInventoryLinks battle_inventory;
