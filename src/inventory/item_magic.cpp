/*
 * Defines the single shared set of magic hooks, null until installed.
 */
#include "inventory/item_magic.h"

ItemMagicLinks item_magic;
