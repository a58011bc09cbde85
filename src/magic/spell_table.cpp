// Placeholder until the spell table lands. The magic subsystem replaces this file.
#include "shell/game.h"

void Game::init_spell_table() { spell_count = 0; }
