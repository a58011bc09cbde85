// Trading and picking up: nothing changes hands, and the player is told so.
#include "inventory/trading.h"

#include "inventory/inventory_screen.h"

void buy_selected_ware() { inventory_message("Buying is not possible yet."); }

void sell_selected_item() { inventory_message("Selling is not possible yet."); }

void pick_up_selected_item() { inventory_message("Picking up items is not possible yet."); }
