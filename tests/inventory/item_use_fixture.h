// The tests of item use: the inventory tests' world, with the world's links
// put in the hands of the test for their length. The world here is a small
// recorded one (turns, seconds, travel, a few map cells, notes and quest
// variables); the spells an item casts are the magic's own.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/mode_words.h"
#include "battle_turn.h"
#include "inventory/item_world.h"
#include "inventory_fixture.h"
#include "spells/spell_state.h"

namespace test {

struct RecordedWorld {
  int turns = 0, seconds = 0, map_draws = 0, wishes = 0;
  int travel_level = -1, travel_x = -1, travel_y = -1;
  std::map<std::pair<int, int>, int> blocks;  // cells not named hold Block 0
  std::map<int, int> locked;                  // Blocks that are locked doors or chests (1)
  std::vector<std::pair<std::pair<int, int>, std::string>> notes;
  int holes[3] = {};  // the keys of the sun, the moon and the stars in their holes
  int repairer = 0;
};

inline RecordedWorld &recorded() {
  static RecordedWorld world;
  return world;
}

class ItemUseTest : public InventoryTest {
 protected:
  void SetUp() override {
    InventoryTest::SetUp();
    kept_world = item_world;
    kept_auto_target = spell_auto_target;
    kept_usage = mana_usage;
    kept_context = context_mode;
    recorded() = RecordedWorld{};
    item_world.exploration_turn = [] { recorded().turns++; };
    item_world.advance_time = [](int s) { recorded().seconds += s; };
    item_world.travel_to_level = [](int level, int x, int y) {
      recorded().travel_level = level;
      recorded().travel_x = x;
      recorded().travel_y = y;
    };
    item_world.draw_map_view = [] { recorded().map_draws++; };
    item_world.wish = [](int) { recorded().wishes++; };
    item_world.block_at = [](int x, int y) {
      if (x < 0 || y < 0 || x > 96 || y > 96) return -1;
      auto at = recorded().blocks.find({x, y});
      return at == recorded().blocks.end() ? 0 : at->second;
    };
    item_world.set_block_at = [](int x, int y, int block) { recorded().blocks[{x, y}] = block; };
    item_world.lock_at = [](int x, int y) {
      auto at = recorded().locked.find(item_world.block_at(x, y));
      return at == recorded().locked.end() ? 0 : at->second;
    };
    item_world.last_cell_note = [] { return static_cast<int>(recorded().notes.size()) - 1; };
    item_world.cell_note = [](int n, int *x, int *y) -> const char * {
      if (n < 0 || n >= static_cast<int>(recorded().notes.size())) return nullptr;
      *x = recorded().notes[n].first.first;
      *y = recorded().notes[n].first.second;
      return recorded().notes[n].second.c_str();
    };
    item_world.key_in_hole = [](int hole) { return recorded().holes[hole]; };
    item_world.put_key_in_hole = [](int hole) { recorded().holes[hole] = 1; };
    item_world.repairing_character = [] { return recorded().repairer; };
  }
  void TearDown() override {
    item_world = kept_world;
    spell_auto_target = kept_auto_target;
    mana_usage = kept_usage;
    context_mode = kept_context;
    InventoryTest::TearDown();
  }
  static RecordedWorld &world() { return recorded(); }
  static std::string messages() { return message_buffer; }
  // The Block of a cell of the recorded level; -1 for a cell never set.
  static int block(int x, int y) {
    auto at = recorded().blocks.find({x, y});
    return at == recorded().blocks.end() ? -1 : at->second;
  }

 private:
  ItemWorld kept_world{};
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
