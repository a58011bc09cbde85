// A prompt on the backdrop, for a line the player types under it.
#pragma once

// The text at (x, y) of the backdrop in that colour, shown at once.
void show_prompt_screen(const char *text, int colour, int x = 2, int y = 2);
