// The three drawing calls the rest of the game makes of the battle, as plain
// functions (the world's and the toolkit's battle forms point at them).
#pragma once

// Rebuilds the light maps for the viewer (unless it sees nothing), then
// composes and shows the view and the panel.
void draw_battle_screen();
void show_battle_message(const char *text);
void draw_battle_message_panel(int to_back_buffer);
