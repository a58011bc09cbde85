// The level and story data: the reset gives back what a fresh process has,
// the cell tests the item rules read come from the map and the tile table,
// and the portal's key holes are the three quest variables and no others.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>

#include "support/fresh_game.h"
#include "world_data/cell_notes.h"
#include "world_data/clock_state.h"
#include "world_data/key_holes.h"
#include "world_data/level_grid.h"
#include "world_data/quest_variables.h"
#include "world_data/story_state.h"
#include "world_data/tile_table.h"
#include "world_data/world_data_state.h"

namespace {

class LevelData : public test::FreshGame {};

TEST_F(LevelData, TheResetGivesEveryValueWhatAFreshProcessHas) {
  current_level = 12;
  level_map[cell_index(3, 4)] = 40;
  explored_cells[7] = 1;
  visible_cells[8] = 1;
  level_light_map[9] = 1072;
  cell_notes[0] = {3, 4, "A note"};
  last_cell_note = 0;
  game_clock = {5, 6, 7, 8, 9, 753};
  resting_flag = 1;
  daily_roll_a = 2;
  daily_roll_b = 3;
  quest_vars[999] = 4;
  reset_world_data_state();
  EXPECT_EQ(current_level, 0);
  EXPECT_EQ(level_map[cell_index(3, 4)], 0u);
  EXPECT_EQ(explored_cells[7] + visible_cells[8] + level_light_map[9], 0);
  EXPECT_EQ(cell_notes[0].x, 0);
  EXPECT_EQ(cell_notes[0].text[0], 0);
  EXPECT_EQ(last_cell_note, -1) << "no note in use";
  EXPECT_EQ(game_clock.hour + game_clock.day + game_clock.year, 0);
  EXPECT_EQ(resting_flag + daily_roll_a + daily_roll_b, 0);
  EXPECT_EQ(quest_vars[999], 0);
}

// The tile table is a rule table: the test puts back the Blocks it changes.
class CellTests : public LevelData {
 protected:
  static constexpr int plain = 200, container = 201, open_chest = 202, covering = 156;
  static constexpr std::array<int, 5> changed = {0, plain, container, open_chest, covering};
  void SetUp() override {
    LevelData::SetUp();
    for (size_t i = 0; i < changed.size(); ++i) {
      kept_[i] = blocks[changed[i]];
      blocks[changed[i]].kind = BLOCK_PLAIN;
      blocks[changed[i]].container = 0;
    }
    blocks[container].container = 1;
    blocks[open_chest].kind = BLOCK_CHEST_OPEN;
  }
  void TearDown() override {
    for (size_t i = 0; i < changed.size(); ++i) blocks[changed[i]] = kept_[i];
    LevelData::TearDown();
  }
  std::array<Block, changed.size()> kept_{};
};

TEST_F(CellTests, WhatTheItemRulesReadOfACellComesFromItsBlock) {
  struct Case {
    uint32_t block;
    int hides, chest;
  } cases[] = {
      {plain, 0, 0},
      {container, 1, 0},
      {covering, 1, 0},  // covers what lies on it though no container
      {open_chest, 0, 1},
      {static_cast<uint32_t>(block_count) + 5, 0, 0},  // an id past the table hides nothing and reads as Block 0
  };
  for (const Case &c : cases) {
    level_map[cell_index(10, 96)] = c.block;
    EXPECT_EQ(cell_hides_items(10, 96), c.hides) << c.block;
    EXPECT_EQ(cell_holds_chest(10, 96), c.chest) << c.block;
  }
  level_map[cell_index(0, 0)] = open_chest;
  EXPECT_EQ(cell_holds_chest(-1, 0), 0) << "outside the level is Block 0";
}

TEST_F(LevelData, TheKeyHolesAreTheThreeKeyVariablesAndNoOthers) {
  EXPECT_EQ(key_in_hole(1), 0);
  put_key_in_hole(1);
  EXPECT_EQ(quest_vars[quest_key_of_the_moon], 1);
  EXPECT_EQ(key_in_hole(1), 1);
  EXPECT_EQ(key_in_hole(0) + key_in_hole(2), 0);
  put_key_in_hole(key_hole_count);
  put_key_in_hole(-1);
  EXPECT_EQ(quest_vars[quest_final_boss], 0) << "the variable after the stars' hole is no hole";
  EXPECT_EQ(quest_vars[quest_key_of_the_sun - 1], 0);
  quest_vars[quest_final_boss] = 1;
  EXPECT_EQ(key_in_hole(key_hole_count), 0);
  quest_vars[quest_key_of_the_stars] = 2;
  EXPECT_EQ(key_in_hole(2), 0) << "only a key put in counts";
}

}  // namespace
