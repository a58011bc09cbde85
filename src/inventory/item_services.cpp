// The item services are not built yet: the item stays as it is.
#include "inventory/item_services.h"

#include "inventory/inventory_screen.h"

int perform_item_service() {
  inventory_message("This service is not possible yet.");
  return 0;
}

void recharge_selected_wand() { inventory_message("Recharging is not possible yet."); }
