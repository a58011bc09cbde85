/*
 * Holds the one shared table of battle hooks, null until installed.
 */
#include "world/battle_entry.h"

BattleEntry battle_entry;
