/*
 * Holds the one shared table of world calls, null until installed.
 */
#include "inventory/item_world.h"

ItemWorld item_world;
