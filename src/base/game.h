// The one Game object: the options read from tamv.cfg, the counts of the
// built-in tables, and the operations that start and stop the program.
#pragma once

#include <cstdint>

struct ArtefactTemplate;

class Game {
 public:
  virtual ~Game() {}

  int32_t AlwaysShowEnemyFacing;
  int32_t GraphicsMode;
  int32_t SpellView;
  int32_t TransparentItems;
  int32_t Volume;
  int32_t artefact_count;
  ArtefactTemplate *artefact_templates;
  int32_t spell_count;
  int32_t item_type_count;
  int32_t EnemyTurnSpeed;
  int32_t MessageSpeed;
  uint8_t SoundsOn;

  // Start-up and shutdown (startup.cpp).
  [[noreturn]] void run_game();
  void init_game();
  void prepare_data_files();
  [[noreturn]] void shutdown_game();
  void set_party_position(int x, int y);
  void play_sound(int sound_id);

  // The options file (config.cpp).
  void read_config();
  // The tile table (world/tile_table.cpp).
  void load_tile_table();

  // Fillers of the other subsystems' tables, called by init_game in order.
  void init_races();               // characters
  void init_creature_templates();  // bestiary
  void init_spell_table();         // magic
  void init_item_tables();         // items

  // Later screens of the shell and world that hang off the game object.
  void exploration_loop();
  int spell_for_shortcut(int shortcut);
  int choose_saved_game();
  void draw_saved_game_list(int selected);
};

extern Game game;

// The start-up half of run_game, up to and including the splash picture:
// the title menu follows it. Tests drive it through the scripted device.
void run_startup();
// What run_game hands over to once the splash picture is gone.
void run_title_menu();
