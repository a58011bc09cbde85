// The party's step: the exit table, what stops a step, and what happens on
// the new cell, on small levels laid out in memory and on fixture levels.
#include <allegro.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "base/utilities.h"
#include "characters/exploration_view_state.h"
#include "items/item_operations.h"
#include "map_turn/level_change.h"
#include "map_turn/level_npcs.h"
#include "map_turn/party_step.h"
#include "platform/device.h"
#include "ui/message_window.h"
#include "world_data/quest_variables.h"
#include "world_fixture.h"

using namespace world_test;
using platform::script_key;

namespace {

// Single steps and bumps on open ground, with the party starting at (40, 40) of level 5. Tests
// change Blocks and notes of the loaded level directly through put and note, call move_party or
// bump_cell, and read the outcome from the party's cell, the map and the text in said.
class Step : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    on_open_ground();
    // An x of -1 marks a free note, so every test starts without any.
    for (CellNote &n : cell_notes) n = CellNote{-1, -1, ""};
    blocks[ground].name = const_cast<char *>("");
  }
  void TearDown() override {
    // Takes the pointer set in SetUp out of the shared Block table again.
    blocks[ground].name = nullptr;
    WorldTest::TearDown();
  }
  void put(int x, int y, int block) { level_map[cell_index(x, y)] = block; }
  void note(int i, int x, int y, const char *text) {
    cell_notes[i].x = x;
    cell_notes[i].y = y;
    copy_text(cell_notes[i].text, text);
    // Raised but never lowered, so filling a low slot after a higher one keeps the higher one in
    // use.
    if (i > last_cell_note) last_cell_note = i;
  }
  std::string said() const { return message_buffer; }
};

TEST(ExitTable, RowsChosenByLevelAndCell) {
  struct Case {
    int level, px, py, tx, ty;
    int target, ax, ay;
    bool asked, followers;
  };
  // One level can have several rows. Leaving 28 northwards at x 88 leads to 29, at x 87 to level
  // 0; on 71 the step from (82, 28) leads to 72, the one from (10, 10) to 70, even though its
  // target lies inside the map.
  const Case cases[] = {
      {1, 0, 10, -1, 10, 0, 2, 1, true, true},
      {28, 88, 5, 88, -1, 29, 10, 11, false, false},
      {28, 87, 5, 87, -1, 0, 7, 52, true, true},
      {67, 0, 40, -1, 40, 0, 51, 46, true, true},
      {67, 95, 40, 96, 40, 107, 0, 49, false, true},
      {70, 95, 10, 96, 10, 71, -1, -1, false, false},
      {70, 10, 0, 10, -1, 0, 57, 50, true, true},
      {71, 82, 28, 83, 28, 72, -1, -1, false, false},
      {71, 10, 10, 11, 10, 70, -1, -1, false, false},
      {72, 82, 28, 83, 28, 71, -1, -1, false, false},
      {72, 10, 10, 11, 10, 73, -1, -1, false, false},
      {115, 10, 40, 10, 41, 114, 85, 48, false, false},
      {115, 10, 39, 10, 38, 116, 95, 48, false, false},
      {80, 55, 11, 55, 10, 118, 55, 95, false, true},
      {81, 43, 95, 43, 96, 82, 43, 0, false, true},
  };
  for (const Case &k : cases) {
    // find_level_exit is given only the target cell, so the cell the party leaves from is set in
    // the globals to match.
    party_x = k.px;
    party_y = k.py;
    const LevelExit *row = find_level_exit(k.level, k.tx, k.ty);
    // The row is read right below, so a missing one must end the test here.
    ASSERT_NE(row, nullptr) << k.level;
    EXPECT_EQ(row->target, k.target) << k.level;
    EXPECT_EQ(row->arrival_x, k.ax) << k.level;
    EXPECT_EQ(row->arrival_y, k.ay) << k.level;
    EXPECT_EQ(row->question != nullptr, k.asked) << k.level;
    EXPECT_EQ(row->followers != 0, k.followers) << k.level;
  }
  EXPECT_EQ(find_level_exit(0, -1, 0), nullptr);
  EXPECT_EQ(find_level_exit(32, -1, 0), nullptr);
  EXPECT_EQ(find_level_exit(5, -1, 0), nullptr);
}

TEST_F(Step, LeavingACaveAsksAndOnlyYesLeaves) {
  install_level("dark_cave.al2", "cavemen.al2");
  std::filesystem::copy_file(fixture_file("DARKCAVE.li"), "Levels/CAVEMEN.li");
  install_level("town.al2", "tamvmap.al2");
  ASSERT_EQ(change_level(7), 0);
  party_x = 0;
  party_y = 30;
  // One key is queued before each step, so each answer belongs to its own question. N and the
  // space bar both keep the party in the cave.
  script_key(KEY_N, 'n');
  move_party(-1, 30);
  EXPECT_EQ(current_level, 7);
  EXPECT_EQ(party_x, 0);
  script_key(KEY_SPACE, ' ');
  move_party(-1, 30);
  EXPECT_EQ(current_level, 7);
  script_key(KEY_Y, 'y');
  move_party(-1, 30);
  EXPECT_EQ(current_level, 0);
  EXPECT_EQ(party_x, 34);
  EXPECT_EQ(party_y, 54);
}

TEST_F(Step, ALevelThatCannotBeEnteredLeavesThePartyInPlace) {
  // No tamvmap.al2 is installed here, unlike in the test above, so the question is answered with Y
  // but level 0 can't be loaded.
  install_level("dark_cave.al2", "cavemen.al2");
  std::filesystem::copy_file(fixture_file("DARKCAVE.li"), "Levels/CAVEMEN.li");
  ASSERT_EQ(change_level(7), 0);
  party_x = 0;
  party_y = 30;
  script_key(KEY_Y, 'y');
  script_key(KEY_SPACE, ' ');  // the box that says why
  script_key(KEY_SPACE, ' ');
  move_party(-1, 30);
  EXPECT_EQ(current_level, 7);
  EXPECT_EQ(party_x, 0);
  EXPECT_EQ(party_y, 30);
}

TEST_F(Step, StepsOffALevelWithoutARowAreIgnored) {
  party_x = 0;
  move_party(-1, 40);
  EXPECT_EQ(party_x, 0);
  EXPECT_EQ(current_level, 5);
  EXPECT_EQ(said(), "");
}

TEST_F(Step, FacingFollowsTheSidewaysPart) {
  move_party(39, 40);
  EXPECT_EQ(party_facing_west, 1);
  // The party goes from (39, 40) to (40, 41): x grows, so it turns east. The step after this
  // changes y alone and leaves the facing as it was.
  move_party(40, 41);
  EXPECT_EQ(party_facing_west, 0);
  move_party(40, 40);
  EXPECT_EQ(party_facing_west, 0);
  EXPECT_EQ(party_x, 40);
  EXPECT_EQ(party_y, 40);
}

TEST_F(Step, HiddenTrapsShowAndSpringOnce) {
  put(41, 40, 77);
  move_party(41, 40);
  EXPECT_NE(said().find("You walk into a trap!"), std::string::npos);
  // Springing turns Block 77 into 78. That one is silent, which is why stepping off and on again
  // gives no second text.
  EXPECT_EQ(level_map[cell_index(41, 40)], 78u);
  message_buffer[0] = 0;
  move_party(40, 40);
  move_party(41, 40);
  EXPECT_EQ(said().find("trap"), std::string::npos);
  const int draws[] = {10};
  put(39, 40, 746);
  feed_random(draws, 1);
  // The party is at (41, 40), so this step spans two cells; move_party accepts the target all the
  // same. The draw is fed as 10, so the outcome doesn't hang on chance.
  move_party(39, 40);
  feed_random(nullptr, 0);
  EXPECT_EQ(level_map[cell_index(39, 40)], 987u);
}

TEST_F(Step, NotesEndingInPlusStayAndOthersAreShownOnceAndDeleted) {
  note(0, 41, 40, "A cold wind.+");
  note(1, 41, 40, "You find a carving.");
  note(2, 41, 40, "A second carving.");
  script_key(KEY_SPACE, ' ');
  // One step deletes one note. Note 0 stays for its plus, note 1 is shown and removed, note 2
  // moves down into slot 1 and slot 2 becomes free, so last_cell_note falls from 2 to 1.
  move_party(41, 40);
  EXPECT_EQ(last_cell_note, 1);
  EXPECT_STREQ(cell_notes[0].text, "A cold wind.+");
  EXPECT_STREQ(cell_notes[1].text, "A second carving.");
  EXPECT_EQ(cell_notes[2].x, -1);
}

TEST_F(Step, ItemsLyingHereAreToldUpToFour) {
  auto lay = [](int i, const char *name, int x, int y) {
    ground_items[i] = make_item(name, name, 0);
    ground_items[i].x = x;
    ground_items[i].y = y;
  };
  lay(0, "Dagger", 41, 40);
  // The slots in use needn't be adjacent: 1 and 2 are left empty between the two items.
  lay(3, "Rope", 41, 40);
  move_party(41, 40);
  EXPECT_EQ(said(), "Dagger and Rope are lying here. ");
  lay(5, "Apple", 41, 40);
  lay(6, "Torch", 41, 40);
  // With slots 0 and 3 there are now five items on the cell, and a general sentence takes the
  // place of the names.
  lay(7, "Flute", 41, 40);
  message_buffer[0] = 0;
  move_party(40, 40);
  move_party(41, 40);
  EXPECT_EQ(said(), "There are several items lying here. ");
  // This alters the ground Block itself, and so every cell made of it, not just (41, 40).
  set_block(ground, 1, 0, 0, 1);  // a container cell says nothing of items
  message_buffer[0] = 0;
  move_party(40, 40);
  move_party(41, 40);
  EXPECT_EQ(said(), "");
}

TEST_F(Step, FollowersSwapAndOthersBlock) {
  LevelNpc &f = level_npcs[0];
  f.template_ = 9;
  f.state = NPC_FOLLOWING;
  f.x = 41;
  f.y = 40;
  f.group_size = 1;
  move_party(41, 40);
  EXPECT_EQ(party_x, 41);
  // The follower now stands on the cell the party came from.
  EXPECT_EQ(f.x, 40);
  LevelNpc &p = level_npcs[1];
  p.template_ = 9;
  p.state = NPC_PEACEFUL;
  p.x = 42;
  p.y = 40;
  p.group_size = 1;
  copy_text(p.name, "Guard");
  move_party(42, 40);
  EXPECT_EQ(party_x, 41);
  EXPECT_EQ(said(), "Guard is on your way! ");
  p.group_size = 3;
  message_buffer[0] = 0;
  // A return of 1 means that the cell stops the party. With a group of three the text is general
  // and the name Guard is left out.
  EXPECT_EQ(bump_cell(42, 40, 1), 1);
  EXPECT_EQ(said(), "Many creatures are on your way! ");
}

TEST_F(Step, SignsTextsWallsAndWater) {
  put(41, 40, 18);
  note(0, 41, 40, "Odrewold ahead");
  // bump_cell reports the sign as an obstacle without a word; its text is read out by move_party
  // below.
  EXPECT_EQ(bump_cell(41, 40, 1), 1);
  EXPECT_EQ(said(), "");
  move_party(41, 40);
  EXPECT_EQ(said(), "The sign says: Odrewold ahead ");
  copy_text(cell_notes[0].text, "#UNREADABLE");
  message_buffer[0] = 0;
  move_party(41, 40);
  EXPECT_EQ(said(), "No one in your party can read this text. ");
  // No note lies on (39, 40), so the Block has no text to show and the error sentence appears.
  put(39, 40, 373);
  message_buffer[0] = 0;
  move_party(39, 40);
  EXPECT_EQ(said(), "The text reads: ERROR! ");
  blocks[wall].description = const_cast<char *>("A solid wall.");
  put(40, 41, wall);
  message_buffer[0] = 0;
  move_party(40, 41);
  EXPECT_EQ(said(), "A solid wall. ");
  blocks[wall].description = nullptr;
  EXPECT_EQ(party_y, 40);
  put(40, 39, water);
  // Only the level number changes while the map stays loaded, so the same water cell stops the
  // party on level 1 and lets it pass on level 5.
  current_level = 1;
  EXPECT_EQ(bump_cell(40, 39, 0), 1);
  current_level = 5;
  EXPECT_EQ(bump_cell(40, 39, 0), 0);
}

TEST_F(Step, ADoorAnsweredNoStaysShut) {
  put(41, 40, closed_door);
  script_key(KEY_N, 'n');
  move_party(41, 40);
  EXPECT_EQ(party_x, 40);
  // The door is still closed after the refusal, so its cell goes on blocking.
  EXPECT_EQ(bump_cell(41, 40, 1), 1);
}

TEST_F(Step, WorldMapStepsCostTravelTime) {
  current_level = 0;
  put(41, 40, 61);
  // Both times count seconds within one day, so the difference holds only as long as the step
  // doesn't cross midnight.
  const int before = game_clock.hour * 3600 + game_clock.minute * 60 + game_clock.second;
  move_party(41, 40);
  const int after = game_clock.hour * 3600 + game_clock.minute * 60 + game_clock.second;
  // The step costs 36 minutes, which is 2160 seconds, and up to nine seconds more are allowed.
  EXPECT_GE(after - before, 2160);
  EXPECT_LE(after - before, 2169);
  // Dividing by ten drops the last digit, so anything from 600 to 609 seconds passes.
  EXPECT_EQ(travel_seconds(33, 2) / 10, 60);
  EXPECT_EQ(travel_seconds(32, 37) / 10, 120);
  EXPECT_EQ(travel_seconds(5, 2), 0);
}

TEST_F(Step, TerrainTexts) {
  current_level = 0;
  EXPECT_STREQ(terrain_text(2, 1, 1), "Forest.");
  EXPECT_STREQ(terrain_text(1, 65, 2), "Cadar, a village is located here.");
  EXPECT_STREQ(terrain_text(107, 3, 3), "Odrewold, a town is located here.");
  EXPECT_STREQ(terrain_text(31, 7, 52), "A magic forest is located here.");
  EXPECT_STREQ(terrain_text(116, 0, 0), "Meadow.");
  current_level = 4;
  // The same arguments gave a forest on level 0: the text depends on the level as well.
  EXPECT_STREQ(terrain_text(2, 1, 1), "A beatiful spruce.");
  EXPECT_STREQ(terrain_text(37, 1, 1), "A beatiful oak.");
  EXPECT_STREQ(terrain_text(14, 1, 1), "Water.");
  quest_vars[quest_dwarven_temple_found] = 1;
  EXPECT_STREQ(terrain_text(51, 4, 2), "An ancient dwarven temple.");
  // The temple's text belongs to the cell (4, 2); one cell further on there is none.
  EXPECT_STREQ(terrain_text(51, 5, 2), "");
}

TEST_F(Step, AMimicWhosePortraitRowIsAtTheTopKeepsIt) {
  // A level file may give the mimic any row: it turns to its second picture
  // without the row leaving 32 bits.
  place_person(0, 90, 41, 40, NPC_WAITING).portrait_y = INT32_MAX;
  script_key(KEY_SPACE, ' ');
  // Key and battle are both prepared beforehand, because bump_cell runs through them before it
  // returns.
  win_the_next_battle();
  EXPECT_EQ(bump_cell(41, 40, 0), 1);
  EXPECT_TRUE(platform::script().keys.empty());  // "Oh! That's a mimic!" was shown
  // Adding even one to INT32_MAX would overflow a signed number, which C++ leaves undefined, so
  // the row has to stay.
  EXPECT_EQ(level_npcs[0].portrait_y, INT32_MAX);
}

}  // namespace
