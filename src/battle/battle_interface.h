// What the rest of the game calls of the battle (its line of messages and
// its screen); defined by the battle.
#pragma once

// Shows the text on the battle message line (the empty text clears it).
void show_battle_message(const char *text);
// Waits MessageSpeed milliseconds (1 in quick combat) after a battle message.
void pause_message();
// Draws the battle view and the panel chosen by battle_panel_mode.
void draw_battle_screen();

// Runs a whole battle of that kind against enemies coming from the keypad
// direction enemy_side; kind 41 fights the group of level person `group`.
// Added by the world, which starts battles from the level.
void run_battle(int battle_kind, int enemy_side, int group);
// Copies the empty battle message panel to the screen (0) or back_buffer.
void draw_battle_message_panel(int to_back_buffer);
