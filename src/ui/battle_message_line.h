// The battle's message line, where messages go while a battle runs. The
// battle, which sits above the toolkit, installs it
// (install_battle_message_line).
#pragma once

struct BattleMessageLine {
  // Shows the text on the battle message line (the empty text clears it).
  void (*show_battle_message)(const char *text);
};
extern BattleMessageLine battle_message_line;
