/*
 * Holds the one shared set of battle hooks, null until one is assigned.
 */
#include "inventory/battle_inventory.h"

BattleInventoryLinks battle_inventory;
