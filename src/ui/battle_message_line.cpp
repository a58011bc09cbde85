/*
 * Holds the one shared set of battle hooks, null until installed.
 */
#include "ui/battle_message_line.h"

BattleMessageLine battle_message_line;
