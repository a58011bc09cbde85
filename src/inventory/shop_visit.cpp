// A shop visit: the shops are not stocked yet, and the player is told so.
#include "inventory/shop_visit.h"

#include "inventory/inventory_screen.h"

void enter_shop(int, const char *, int, int) { inventory_message("The shop is not open yet."); }
