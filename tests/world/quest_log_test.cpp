/*
 * Checks which quests the log draws and how many lotus flowers the party is counted as carrying.
 * The fixture swaps in blank 8-bit bitmaps for the sprite sheet and the back buffer, then puts the
 * old ones back. A test sets quest variables or people, draws the log and counts heading-coloured
 * pixels: some in rows 42 to 52 mean that a first quest is listed, none from 42 to 460 that the
 * list is empty.
 */
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstring>

#include "map_turn/level_npcs.h"
#include "quests/quest_log.h"
#include "ui/palette_colours.h"
#include "world_data/quest_variables.h"
#include "world_fixture.h"

using namespace world_test;

namespace {

class QuestLog : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    kept_sheet_ = graphics_sheet;
    kept_back_ = back_buffer;
    graphics_sheet = create_bitmap_ex(8, 2560, 1216);
    clear_to_color(graphics_sheet, 0);
    back_buffer = create_bitmap_ex(8, 640, 480);
  }
  void TearDown() override {
    destroy_bitmap(graphics_sheet);
    destroy_bitmap(back_buffer);
    graphics_sheet = kept_sheet_;
    back_buffer = kept_back_;
    WorldTest::TearDown();
  }
  // Shows the log and counts the heading-coloured pixels of a band of rows.
  int heading_pixels(int y0, int y1) {
    // The key is queued before the log opens so that the screen has one to read; rows y0 and y1
    // both belong to the band.
    platform::script_key(KEY_SPACE, ' ');
    show_quest_log();
    int n = 0;
    for (int y = y0; y <= y1; ++y)
      for (int x = 0; x < 640; ++x) n += getpixel(back_buffer, x, y) == colour_heading;
    return n;
  }
  BITMAP *kept_sheet_ = nullptr;
  BITMAP *kept_back_ = nullptr;
};

TEST_F(QuestLog, OnlyQuestsUnderWayAreListed) {
  EXPECT_GT(heading_pixels(8, 16), 0);  // "Current Quests"
  EXPECT_EQ(heading_pixels(42, 460), 0);
  for (int value : {3, 4}) {
    quest_vars[quest_goblin_leader] = value;
    EXPECT_GT(heading_pixels(42, 52), 0) << value;
  }
  quest_vars[quest_goblin_leader] = 6;
  EXPECT_EQ(heading_pixels(42, 460), 0);
  quest_vars[quest_mushroom_men] = 2;
  quest_vars[quest_mushroom_groups_defeated] = 9;
  EXPECT_EQ(heading_pixels(42, 460), 0);
  // The nine defeated groups are still set: with quest_mushroom_men at 2 they list nothing, at 0
  // they do.
  quest_vars[quest_mushroom_men] = 0;
  EXPECT_GT(heading_pixels(42, 52), 0);
}

TEST_F(QuestLog, TheEscortIsShownWhileBlostokFollows) {
  current_level = 76;
  level_npcs[3].template_ = 71;
  level_npcs[3].state = NPC_PEACEFUL;
  EXPECT_EQ(heading_pixels(42, 52), 0);
  level_npcs[3].state = NPC_FOLLOWING;
  EXPECT_GT(heading_pixels(42, 52), 0);
}

TEST_F(QuestLog, LotusFlowersCountInTheFirstSixtySlotsOnly) {
  for (int i = 0; i < 5; ++i) std::strcpy(characters[0].backpack[60 + i].name, "Lotus flower");
  EXPECT_EQ(count_lotus_flowers(), 0);
  for (int i = 0; i < 3; ++i) std::strcpy(characters[0].backpack[i].name, "Lotus flower");
  std::strcpy(characters[4].backpack[59].name, "Lotus flower");
  std::strcpy(characters[5].backpack[0].name, "Lotus flower");
  std::strcpy(characters[5].backpack[1].name, "lotus flower");
  // Five is slots 0 to 2 of member 0, slot 59 of member 4 and slot 0 of member 5; slots 60 to 64
  // and the lower-case name add nothing.
  EXPECT_EQ(count_lotus_flowers(), 5);
}

}  // namespace
