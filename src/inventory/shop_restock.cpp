// WAITING: weak form until the items subsystem defines the daily restock.
#include "inventory/shop_restock.h"

__attribute__((weak)) void restock_shops() {}
