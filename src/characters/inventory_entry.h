// How the battle, the magic and the turn on the map open the inventory
// screen; the screen sits above them all, since its keys use items (the
// actions), and installs it (install_inventory_entry). In a battle the
// screen's items are used as a battle's actions, and no turn of the map
// passes.
#pragma once

// Modes (besides these, the spell ids of Uncurse, Enchant Weapon, Duplicate
// Item, Enchant Item and Recharge Wand open the spell's item choice).
constexpr int inventory_plain = 0;  // trading when trade_mode is 1
constexpr int inventory_ground_list = 6;
constexpr int inventory_identify_for_gold = 1020;
constexpr int inventory_recharge_for_gold = 1050;
constexpr int inventory_identify_spell = 1060;
constexpr int inventory_enchant_for_gold = 1070;
constexpr int inventory_repair_for_gold = 1071;
constexpr int inventory_repair_by_member = 1072;

struct InventoryEntry {
  // Opens the screen in the mode (0 plain or trade, 6 ground list, 1020...
  // services, or a spell id); reset 1 starts it afresh.
  void (*inventory_screen)(int mode, int reset);
  // The same in a battle.
  void (*battle_inventory_screen)(int mode, int reset);
};
extern InventoryEntry inventory_entry;
