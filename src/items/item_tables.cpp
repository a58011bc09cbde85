// Placeholder until the item-type table lands. The items subsystem replaces this file.
#include "shell/game.h"

void Game::init_item_tables() {}
void clear_identified_item_names() {}
