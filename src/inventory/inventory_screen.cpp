// WAITING: a weak form of the inventory screen so its callers link before the
// screen lands; the screen's own definition overrides it.
#include "inventory/inventory_screen.h"

__attribute__((weak)) void inventory_screen(int, int) {}
