// The inventory's part of the game's state: the shops' stock, the inventory
// screen's mode and cursors, the rows of its list and what it was opened
// with. The shop table is rules, built at start-up (inventory/
// inventory_process.h); the reset leaves it.
#include "inventory/inventory_state.h"

#include "base/base_state.h"

constinit inventory_state_record inventory_state;

// Built in place: the record holds the shops' stock, some 340 kilobytes.
void reset_inventory_state() { renew_record(inventory_state); }
