// The artificer's workshop: it takes no orders yet, and the player is told so.
#include "inventory/artificer.h"

#include "inventory/inventory_screen.h"

int artificer_shop() {
  inventory_message("The workshop is not open yet.");
  return -1;
}
