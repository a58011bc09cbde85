// The title menu and the two roads into a game: a new world with a new
// party, or a saved game.
#pragma once

// Resets every table a new game starts from; once per New game.
void init_new_world();
// The New game road, from the slot test to the end of the game.
void new_game_road();
// The Load game road.
void load_game_road();
// What run_game hands over to once the splash picture is gone.
void run_title_menu();
// title_selection, the entry the menu highlights, is the front's
// (front/front_process.h).
#include "front/front_process.h"
