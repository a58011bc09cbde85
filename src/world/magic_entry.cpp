/*
 * Holds the one shared table of magic hooks, initially null.
 */
#include "world/magic_entry.h"

MagicEntry magic_entry;
