/*
 * Holds the level callbacks, all null until the world installs them.
 */
#include "items/item_level.h"

ItemLevel item_level;
