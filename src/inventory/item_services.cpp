// The item services: the item stays as it is, and the player is told so.
#include "inventory/item_services.h"

#include "inventory/inventory_screen.h"

int perform_item_service() {
  inventory_message("This service is not possible yet.");
  return 0;
}

void recharge_selected_wand() { inventory_message("Recharging is not possible yet."); }
