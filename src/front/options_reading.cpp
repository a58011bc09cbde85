// Game::read_config: the options of tamv.cfg into the game object and the
// tables of the layers that keep them (class names, spell shortcuts).
#include "base/config.h"
#include "base/config_device.h"
#include "base/game.h"
#include "base/mode_words.h"
#include "characters/classes.h"
#include "spells/spell_state.h"

#include <cstdio>

void Game::read_config() {
  fill_class_names();
  use_options_file();
  SoundsOn = library_config_int("Sounds", "SoundsOn", 1) != 0 ? 1 : 0;
  cheat_mode = library_config_int("Main", "Cheats", 0);
  valuable_item_price = library_config_int("Misc", "ValuableItemPrice", 100);
  MessageSpeed = library_config_int("Battles", "MessageSpeed", 1000);
  TransparentItems = library_config_int("Battles", "TransparentItems", 1);
  SpellView = library_config_int("Misc", "SpellView", 1);
  EnemyTurnSpeed = library_config_int("Battles", "EnemyTurnSpeed", 15);
  Volume = library_config_int("Sounds", "Volume", 255);
  GraphicsMode = library_config_int("Main", "GraphicsMode", 0);
  AlwaysShowEnemyFacing = library_config_int("Battles", "AlwaysShowEnemyFacing", 1);
  // Stored as read; a row outside the spell table counts as none where used.
  for (int i = 0; i < 8; ++i) {
    char key[4];
    std::snprintf(key, sizeof key, "F%d", i + 1);
    spell_shortcuts[i] = library_config_int("SpellShortcuts", key, -1);
  }
}
