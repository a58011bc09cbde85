/*
 * Holds the one shared table of item actions, null until installed.
 */
#include "inventory/item_use_links.h"

ItemUseLinks item_use_links;
