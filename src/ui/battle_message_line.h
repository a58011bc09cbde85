// The battle forms of the toolkit's messages: while battle_flag is 1, say
// and ask_direction show their text on the battle's message line. The
// battle, which sits above the toolkit, installs these
// (install_battle_links).
#pragma once

struct BattleMessageLine {
  // Shows the text on the battle message line (the empty text clears it).
  void (*show_battle_message)(const char *text);
  // Waits so that a battle message can be read.
  void (*pause_message)();
  // Draws the battle view and the panel chosen by battle_panel_mode.
  void (*draw_battle_screen)();
};
extern BattleMessageLine battle_message_line;
