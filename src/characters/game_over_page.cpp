/*
 * Defines the one shared table through which the endings are called.
 */
#include "characters/game_over_page.h"

GameOverPage game_over_page;
