/*
 * Holds the single Game object; run_game just exits with 0.
 */
#include "shell/game.h"
#include "platform/device.h"
Game game;
void Game::run_game() { platform::exit_process(0); }
