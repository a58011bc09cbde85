// The drawing calls the rest of the game makes of the battle, as plain
// functions (the world's and the toolkit's battle forms point at them).
#pragma once

// Rebuilds the light maps for the viewer (unless it sees nothing), then
// composes and shows the view and the panel.
void draw_battle_screen();
// The same from the light maps as they stand, for a caller that has just
// rebuilt them and changed nothing since.
void draw_battle_screen_in_its_light();
void show_battle_message(const char *text);
void draw_battle_message_panel(int to_back_buffer);
