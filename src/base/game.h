// The one Game object: the options read from tamv.cfg, the counts of the
// built-in tables, and the operations that hang off it. Every layer reads the
// options; each operation is defined by the layer that owns it (named below),
// and no layer calls an operation a higher layer defines.
#pragma once

#include <cstdint>

class ArtefactTemplate;

class Game {
 public:
  virtual ~Game() {}

  int32_t AlwaysShowEnemyFacing{};
  int32_t GraphicsMode{};
  int32_t SpellView{};
  int32_t TransparentItems{};
  int32_t Volume{};
  int32_t artefact_count{};
  ArtefactTemplate *artefact_templates{};
  int32_t spell_count{};
  int32_t item_type_count{};
  int32_t EnemyTurnSpeed{};
  int32_t MessageSpeed{};
  uint8_t SoundsOn{};

  // Start-up and shutdown (front/startup_device.cpp) and reading the options
  // (front/options_reading.cpp).
  [[noreturn]] void run_game();
  void init_game();
  void prepare_data_files();
  [[noreturn]] void shutdown_game();
  void read_config();

  // One sample of media.pak for a sound id (ui/sound.cpp).
  void play_sound(int sound_id);
  // The F-key shortcut's spell table position (spells/spell_state.cpp).
  int spell_for_shortcut(int shortcut);
  // Where the party stands (characters/party_position.cpp).
  void set_party_position(int x, int y);

  // Fillers of the tables, called by init_game in order.
  void init_races();               // characters/races.cpp
  void init_creature_templates();  // bestiary/creature_table.cpp
  void init_spell_table();         // spells/spell_table.cpp
  void init_item_tables();         // inventory/item_tables.cpp (items and shops)
  void load_tile_table();          // world_data/tile_table.cpp

  // The exploration loop and the load menu (exploration/exploration_loop.cpp,
  // saves/saved_games.cpp).
  void exploration_loop();
  int choose_saved_game();
  void draw_saved_game_list(int selected);
};

// game, the object itself (base/base_process.h).
#include "base/base_process.h"
