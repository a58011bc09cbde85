// The three drawing calls the rest of the game makes of the battle: each is
// handed to the view, and no light map is rebuilt.
#include "battle/battle_screen.h"

#include "battle/battle_view.h"

void draw_battle_screen() { battle_view.draw_screen(); }
void show_battle_message(const char *text) { battle_view.show_battle_message(text ? text : ""); }
void draw_battle_message_panel(int to_back_buffer) { battle_view.draw_battle_message_panel(to_back_buffer); }
