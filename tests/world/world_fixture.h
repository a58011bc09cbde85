// A small world for the level tests: a tile table of our own (ground,
// walls, doors, water, a chest), the built fixture levels copied under the
// level table's names in a fresh directory, and memory bitmaps to draw on.
#pragma once

#include <allegro.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "base/context_modes.h"
#include "base/mode_words.h"
#include "characters/character.h"
#include "characters/party_position.h"
#include "items/ground_items.h"
#include "levels/level_state.h"
#include "levels/visibility.h"
#include "map_turn/game_clock.h"
#include "platform/device.h"
#include "platform/device_script.h"
#include "support/fresh_game.h"
#include "support/headless.h"
#include "ui/frame_state.h"
#include "world_data/story_state.h"
#include "world_data/tile_table.h"

namespace world_test {

// Block numbers the fixtures use.
constexpr int ground = 0, wall = 7, floor_ = 8, locked_door = 38, closed_door = 40, open_door = 41,
              water = 14, chest = 46, stairs = 5;

inline void set_block(int n, int sight, int impassable, int kind = 0, int container = 0) {
  Block &b = blocks[n];
  set_block_sight(n, sight);
  b.impassable = impassable;
  b.kind = kind;
  b.container = container;
  b.picture_x = 2496;
  b.picture_y = 1184;
  b.overlay_x = 2496;
  b.overlay_y = 1184;
  b.draw_on_top = 0;
}

inline void install_tile_table() {
  for (int n = 0; n < block_count; ++n) set_block(n, 1, 0);
  set_block(wall, 0, 1);
  set_block(closed_door, 0, 1, BLOCK_DOOR_CLOSED);
  set_block(open_door, 1, 0, BLOCK_DOOR_OPEN);
  set_block(locked_door, 0, 1, BLOCK_DOOR_LOCKED);
  set_block(chest, 1, 1, BLOCK_CHEST_CLOSED, 1);
  set_block(stairs, 1, 0, BLOCK_STAIRS_DOWN);
}

// A party of one living member and seven dead empty slots, nobody hungry
// (on the fresh records of a reset game).
inline void install_party() {
  for (int m = 0; m < 8; ++m) {
    Character &c = characters[m];
    std::strcpy(c.name, m == 0 ? "Ann" : "#NOTHING");
    c.dead = m == 0 ? 0 : 1;
    c.hit_points = c.max_hit_points = 20;
    c.hunger = c.hunger_limit = 100.0;
    c.race = RACE_HUMAN;
    c.level = 1;
  }
}

inline std::string fixture_file(const char *name) { return test::game_dir() + "/fixtures/" + name; }

// One person of one creature kind on the level, named "Bob", fought as a group.
inline LevelNpc &place_person(int slot, int kind, int x, int y, int state, int aware = 1) {
  LevelNpc &n = level_npcs[slot];
  n = LevelNpc{};
  n.template_ = kind;
  n.x = x;
  n.y = y;
  n.state = state;
  n.aware = aware;
  n.group_size = 1;
  n.battle_kind = 41;
  std::strcpy(n.name, "Bob");
  return n;
}

// The battle the test starts next is won at the party's first turn: the
// party is placed as it stands and the cheat key wins.
inline void win_the_next_battle() {
  cheat_mode = 1;
  platform::script_key(KEY_ENTER, 13);
  platform::script_key(KEY_W, 'W');
}

class WorldTest : public test::FreshGame {
 protected:
  void SetUp() override {
    FreshGame::SetUp();
    install_tile_table();
    install_party();
    game_clock = {12, 0, 0, 1, 0, 753};
    context_mode = context_quiet_level_change;
    std::filesystem::create_directories("Levels");
  }
  // The cheat switch is an option, not game state: the reset leaves it.
  void TearDown() override {
    cheat_mode = 0;
    FreshGame::TearDown();
  }

  // A memory screen, the working bitmaps and a blank sheet, for tests that
  // run the screens of the exploration loop.
  void with_screens() {
    platform::set_graphics_mode(1);
    if (!back_buffer || !map_view_bitmap || !clean_view_bitmap) create_working_bitmaps();
    if (!graphics_sheet) graphics_sheet = create_bitmap(2560, 1216);
  }

  // The screens, and an open level of plain ground with no exit row
  // (level 5), the party at 40,40.
  void on_open_ground() {
    with_screens();
    clear_level_state();
    for (uint32_t &cell : level_map) cell = ground;
    current_level = 5;
    party_x = 40;
    party_y = 40;
  }

  // The fixture level file under the level table's name of `level`.
  void install_level(const char *fixture, const char *as) {
    std::filesystem::copy_file(fixture_file(fixture), std::string("Levels/") + as,
                               std::filesystem::copy_options::overwrite_existing);
  }

  test::TempDir dir_;
};

}  // namespace world_test
