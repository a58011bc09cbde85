// The inventory screen, below the battle, opens in a battle too and asks it
// of the acting creature, its points and square, the arena, and a throw.
// The battle installs these.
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
