// What the inventory screen asks of the battle while one runs: the acting
// creature, its points and square, the arena, and a throw. The battle
// installs these.
#pragma once

struct BattleInventoryLinks {
  int (*active_creature)();
  int (*action_points)(int creature);
  void (*spend_action_points)(int creature, int n);
  void (*creature_square)(int creature, int *x, int *y);
  void (*throw_item)(int slot);
  int (*in_gladiator_arena)();
};
extern BattleInventoryLinks battle_inventory;
