// The inventory, equipment and trade screen. Opening it returns at once and
// changes nothing: no item is moved, worn or traded.
#include "inventory/inventory_screen.h"

#include "characters/inventory_entry.h"
#include "inventory/inventory_links.h"

void inventory_screen(int, int) {}

void install_inventory_entry() { inventory_entry.inventory_screen = inventory_screen; }
