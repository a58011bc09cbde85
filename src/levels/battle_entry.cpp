/*
 * Defines the shared battle hooks, null until start-up code installs them.
 */
#include "levels/battle_entry.h"

BattleEntry battle_entry;
