/*
 * Reads the player's options from tamv.cfg, giving each missing key its default, and checks the
 * bytes of a configuration file before the library reads it. The library's getters use whichever
 * file is current, so read_config selects the options file before the first of them.
 */
#include "shell/config.h"

#include "characters/classes.h"
#include "magic/spell_state.h"
#include "shell/game.h"
#include "shell/game_state.h"

#include <allegro.h>

#include <cstdio>

int valuable_item_price = 100;

void use_options_file() { set_config_file(options_file_name); }

ConfigText check_config_text(const char *path) {
  FILE *f = std::fopen(path, "rb");
  if (!f) return ConfigText::missing;
  ConfigText verdict = ConfigText::sound;
  int c;
  while (verdict == ConfigText::sound && (c = std::fgetc(f)) != EOF) {
    if (c == 0) verdict = ConfigText::damaged;
    if (c < 0x80) continue;
    // Characters 128..255 are written as C2 or C3 and one continuation byte.
    int next = std::fgetc(f);
    // EOF is negative, so a lead byte cut off at the file's end fails here too. C3 A9 passes as
    // character 233; C4 80 is refused, being above 255.
    if ((c != 0xC2 && c != 0xC3) || next < 0x80 || next > 0xBF) verdict = ConfigText::damaged;
  }
  std::fclose(f);
  return verdict;
}

void Game::read_config() {
  fill_class_names();
  use_options_file();
  // Any nonzero number in the file becomes 1.
  SoundsOn = get_config_int("Sounds", "SoundsOn", 1) != 0 ? 1 : 0;
  cheat_mode = get_config_int("Main", "Cheats", 0);
  valuable_item_price = get_config_int("Misc", "ValuableItemPrice", 100);
  MessageSpeed = get_config_int("Battles", "MessageSpeed", 1000);
  TransparentItems = get_config_int("Battles", "TransparentItems", 1);
  SpellView = get_config_int("Misc", "SpellView", 1);
  EnemyTurnSpeed = get_config_int("Battles", "EnemyTurnSpeed", 15);
  Volume = get_config_int("Sounds", "Volume", 255);
  GraphicsMode = get_config_int("Main", "GraphicsMode", 0);
  AlwaysShowEnemyFacing = get_config_int("Battles", "AlwaysShowEnemyFacing", 1);
  // Stored as read; a row outside the spell table counts as none where used.
  for (int i = 0; i < 8; ++i) {
    char key[4];
    std::snprintf(key, sizeof key, "F%d", i + 1);
    spell_shortcuts[i] = get_config_int("SpellShortcuts", key, -1);
  }
}
