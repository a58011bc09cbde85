// The battle's entry points: the whole battle, its screen and its line of
// messages. The rest of the game reaches them through the links the battle
// fills (world/battle_entry.h, ui/battle_message_line.h).
#pragma once

// Runs a whole battle of that kind against enemies coming from the keypad
// direction enemy_side; kind 41 fights the group of level person `group`.
void run_battle(int battle_kind, int enemy_side, int group);
// Draws the battle view and the panel chosen by battle_panel_mode.
void draw_battle_screen();
// Copies the empty battle message panel to the screen (0) or back_buffer.
void draw_battle_message_panel(int to_back_buffer);
// Shows the text on the battle message line (the empty text clears it).
void show_battle_message(const char *text);
