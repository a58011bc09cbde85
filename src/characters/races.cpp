// Placeholder until the race table lands. The characters subsystem replaces this file.
#include "shell/game.h"

void Game::init_races() {}
