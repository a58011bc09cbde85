// The inventory's part of the game's state (see base/base_state.h).
#pragma once

// The shops' stock, the inventory list and the trade screen's inputs as a
// fresh process has them.
void reset_inventory_state();
