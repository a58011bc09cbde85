// The inventory screen, below the battle, opens in a battle too; a throw
// aims and flies through the battle's own screen and rules, so the battle
// installs it.
#pragma once

struct BattleInventoryLinks {
  void (*throw_item)(int slot);
};
extern BattleInventoryLinks battle_inventory;
