// How the character sheet and the upgrade screen open the inventory screen;
// the inventory, which sits above the characters, installs it
// (install_inventory_entry).
#pragma once

struct InventoryEntry {
  // Opens the screen in the mode (0 plain or trade, 6 ground list, 1020...
  // services, or a spell id); reset 1 starts it afresh.
  void (*inventory_screen)(int mode, int reset);
};
extern InventoryEntry inventory_entry;
