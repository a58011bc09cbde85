// Placeholder until the creature table lands: the 550 records in their
// default state. The bestiary replaces this file.
#include "shell/game.h"

void Game::init_creature_templates() {}
