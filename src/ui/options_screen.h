// The options screen: six options of the game changed with the arrow keys
// and written to tamv.cfg when the screen is left.
#pragma once

// options_row (ui/ui_process.h), the row the bar is on.
#include "ui/ui_process.h"

// Runs the screen until ENTER, SPACE or ESC; the caller redraws its own.
void options_screen();
// Draws the screen from the options and options_row and shows it.
void draw_options_screen();
