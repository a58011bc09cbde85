/*
 * Holds the one shared table of magic calls, its pointers null until set.
 */
#include "levels/magic_entry.h"

MagicEntry magic_entry;
