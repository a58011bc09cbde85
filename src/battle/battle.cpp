// The battle's entry points. A battle that would start ends at once with
// nobody hurt, and since none runs (battle_flag stays 0) there is no battle
// screen or message line to draw.
#include "battle/battle.h"

#include "battle/battle_links.h"
#include "ui/battle_message_line.h"
#include "world/battle_entry.h"

void run_battle(int, int, int) {}
void draw_battle_screen() {}
void draw_battle_message_panel(int) {}
void show_battle_message(const char *) {}

void install_battle_entry() {
  battle_entry.run_battle = run_battle;
  battle_entry.draw_battle_screen = draw_battle_screen;
  battle_entry.draw_battle_message_panel = draw_battle_message_panel;
}

void install_battle_message_line() { battle_message_line.show_battle_message = show_battle_message; }
