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
  // A potion of rage: the rounds the creature's frenzy lasts.
  void (*set_frenzy_rounds)(int creature, int rounds);
  // A bandage: the creature bleeds no more.
  void (*stop_bleeding)(int creature);
};
extern BattleInventoryLinks battle_inventory;
