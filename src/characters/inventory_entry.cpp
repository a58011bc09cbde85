/*
 * Defines the one shared table through which the inventory opens.
 */
#include "characters/inventory_entry.h"

InventoryEntry inventory_entry;
