// The tests of item use: the inventory tests' world, on the level in memory
// and the clock of a fresh game. The turns an item use takes are read off the
// clock; a travel loads a fixture level put under the target's name in a
// scratch directory.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "base/context_modes.h"
#include "base/mode_words.h"
#include "battle_turn.h"
#include "inventory_fixture.h"
#include "levels/level_state.h"
#include "map_turn/game_clock.h"
#include "spells/spell_state.h"
#include "support/headless.h"
#include "world_data/tile_table.h"

namespace test {

class ItemUseTest : public InventoryTest {
 protected:
  void SetUp() override {
    InventoryTest::SetUp();
    kept_auto_target = spell_auto_target;
    kept_usage = mana_usage;
    kept_context = context_mode;
    context_mode = context_none;
    start_clock();
  }
  void TearDown() override {
    // The tile table is no game state: the Blocks a test made locks are put back.
    for (const auto &[id, block] : kept_blocks) blocks[id] = block;
    kept_blocks.clear();
    spell_auto_target = kept_auto_target;
    mana_usage = kept_usage;
    context_mode = kept_context;
    scratch.reset();
    InventoryTest::TearDown();
  }
  static std::string messages() { return message_buffer; }

  // The clock at noon of the first day; seconds_passed counts from there.
  static void start_clock() { game_clock = {12, 0, 0, 1, 0, 753}; }
  static int seconds_passed() {
    return ((game_clock.total_days * 24 + game_clock.hour - 12) * 60 + game_clock.minute) * 60 + game_clock.second;
  }
  // The exploration turns in that many seconds (a turn is 9 to 11 seconds).
  static int turns_in(int seconds) { return (seconds + 5) / 10; }
  static int turns() { return turns_in(seconds_passed()); }

  // The Block of a cell of the level in memory, and setting it.
  static int block(int x, int y) { return static_cast<int>(level_map[cell_index(x, y)]); }
  static void set_block(int x, int y, int id) { level_map[cell_index(x, y)] = static_cast<uint32_t>(id); }
  // Makes Block id a locked door for the test's length.
  void lock(int id) {
    if (!kept_blocks.count(id)) kept_blocks[id] = blocks[id];
    blocks[id].kind = BLOCK_DOOR_LOCKED;
  }
  // Puts the cell notes, in order, on the level.
  static void notes(std::initializer_list<std::pair<std::pair<int, int>, const char *>> list) {
    int n = 0;
    for (const auto &[cell, text] : list) {
      cell_notes[n].x = cell.first;
      cell_notes[n].y = cell.second;
      std::snprintf(cell_notes[n].text, sizeof cell_notes[n].text, "%s", text);
      n++;
    }
    last_cell_note = n - 1;
  }
  // A scratch directory in which the level of that map file name is a
  // fixture level: a travel to it loads.
  void travel_ready(const char *map_file) {
    scratch = std::make_unique<TempDir>();
    std::filesystem::create_directories("Levels");
    std::filesystem::copy_file(game_dir() + "/fixtures/town.al2", std::string("Levels/") + map_file);
  }

 private:
  std::map<int, Block> kept_blocks;
  std::unique_ptr<TempDir> scratch;
  int kept_auto_target = -1, kept_usage = 1, kept_context = 0;
};

// The same in a battle (battle_turn.h).
class BattleUseTest : public ItemUseTest {
 protected:
  void SetUp() override {
    ItemUseTest::SetUp();
    turn.begin(10);
  }
  void TearDown() override {
    turn.end();
    ItemUseTest::TearDown();
  }
  static void points(int n) { BattleTurn::points(n); }
  static int points_left() { return BattleTurn::points_left(); }
  static BattleCreature &body() { return BattleTurn::body(); }

 private:
  BattleTurn turn;
};

}  // namespace test
