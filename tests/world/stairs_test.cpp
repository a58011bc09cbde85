/*
 * Checks where the party comes out when it takes stairs, gates and portals between levels, and
 * what arriving there sets off. Each test writes small map files with DrawnLevel, puts the party
 * on one of them with stand, runs a command and compares level and cell with expect_at. A map has
 * to be on disk before the move that loads it, and keys or typed text have to be queued before the
 * command that reads them. The fixture supplies the stair Blocks and creature kinds that the tests
 * share.
 */
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstring>

#include "bestiary/creature_template.h"
#include "items/ground_items.h"
#include "map_turn/level_change.h"
#include "map_turn/level_npcs.h"
#include "stairs_levels.h"
#include "travel/enter_places.h"
#include "ui/message_window.h"
#include "world_data/quest_variables.h"
#include "world_fixture.h"

using namespace world_test;

namespace {

using platform::script_key;

// Block numbers of these tests besides the fixture's: 55 and 56 are stairs
// by their number alone, 60 and 61 by their kind.
constexpr int up_kind = 60, down_kind = 61;

class Stairs : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    set_block(55, 1, 0);
    set_block(56, 1, 0);
    set_block(234, 1, 0, BLOCK_STAIRS_DOWN);
    set_block(235, 1, 0, BLOCK_STAIRS_UP);
    set_block(up_kind, 1, 0, BLOCK_STAIRS_UP);
    set_block(down_kind, 1, 0, BLOCK_STAIRS_DOWN);
    set_block(983, 1, 0);
    set_block(1073, 1, 0);
    // The kinds the arrival events create carry their own numbers.
    for (int k : spawned) {
      // The old value is kept under the kind's own number, so TearDown can put back exactly the
      // entries changed here. The largest kind, 296, fits the 300 slots.
      kept_kinds_[k] = creature_templates[k].LevelKind;
      creature_templates[k].LevelKind = k;
    }
  }
  void TearDown() override {
    for (int k : spawned) creature_templates[k].LevelKind = kept_kinds_[k];
    WorldTest::TearDown();
  }
  static constexpr int spawned[] = {6, 123, 124, 125, 126, 127, 296};
  int32_t kept_kinds_[300] = {};
  // Puts the party on the level at the cell.
  void stand(int level, int x, int y) {
    // A failed ASSERT returns from this helper only and the test itself goes on. The cell is set
    // after the load, so it doesn't matter where change_level leaves the party.
    ASSERT_EQ(change_level(level), 0);
    party_x = x;
    party_y = y;
  }
  void expect_at(int level, int x, int y) {
    EXPECT_EQ(current_level, level);
    EXPECT_EQ(party_x, x);
    EXPECT_EQ(party_y, y);
  }
};

TEST_F(Stairs, LinkedStairsLandOnTheLastLinkedBlockOrTheLastUpStairs) {
  DrawnLevel().cell(10, 10, 234).cell(12, 12, down_kind).write(2);
  // The 235 at (40, 40) lies after the one at (5, 5) in both x and y, so it is the last whichever
  // way the map is searched.
  DrawnLevel().cell(5, 5, 235).cell(40, 40, 235).cell(7, 80, up_kind).cell(90, 80, 56).write(26);
  stand(2, 10, 10);
  enter_command();
  expect_at(26, 40, 40);

  stand(2, 12, 12);
  go_down_stairs();
  expect_at(26, 90, 80);  // same row: the larger x

  // Back up from 26 ("linked up"): on 235 the last 234, else the last down stairs.
  party_x = 5;
  party_y = 5;
  // Level 2 also has a down_kind at (12, 12), later than the 234 at (10, 10). Leaving from a 235,
  // the party must still come out on the 234.
  enter_command();
  expect_at(2, 10, 10);
}

TEST_F(Stairs, ADescentNoRowNamesUsesTheDownStairsRules) {
  DrawnLevel().cell(3, 3, stairs).cell(4, 4, 234).write(66);
  DrawnLevel().cell(10, 30, down_kind).cell(20, 30, 55).cell(50, 20, 234).write(67);
  stand(66, 3, 3);
  go_down_stairs();
  expect_at(67, 20, 30);  // 234 is no down stairs here
  stand(66, 4, 4);
  go_down_stairs();
  expect_at(67, 50, 20);  // from a 234 the last 234
}

TEST_F(Stairs, RowsKeepTheCellOrSetAFixedOne) {
  DrawnLevel().cell(33, 44, stairs).write(110);
  // Level 111 has no stairs at all, so arriving at (33, 44) can only come from keeping the cell.
  DrawnLevel().write(111);
  stand(110, 33, 44);
  go_down_stairs();
  expect_at(111, 33, 44);

  DrawnLevel().cell(2, 2, up_kind).write(39);
  DrawnLevel().write(1);
  stand(39, 2, 2);
  go_up_stairs();
  // The party left from (2, 2) and level 1 is a bare floor, so this cell is a fixed one.
  expect_at(1, 36, 11);

  DrawnLevel().cell(8, 8, stairs).write(38);
  DrawnLevel().write(20);
  stand(38, 8, 8);
  go_down_stairs();
  expect_at(20, 13, 12);

  DrawnLevel().cell(60, 60, up_kind).write(79);
  DrawnLevel().cell(15, 16, down_kind).write(63);
  stand(79, 60, 60);
  // Neither kept nor on bare floor: from (60, 60) the party comes out where level 63 has its only
  // down stairs.
  go_up_stairs();
  expect_at(63, 15, 16);
}

TEST_F(Stairs, NoMoveIsTriedToALevelWithoutAMap) {
  DrawnLevel().cell(1, 1, up_kind).write(0);
  DrawnLevel().cell(2, 2, stairs).write(42);
  DrawnLevel().cell(3, 3, stairs).write(127);
  struct Case {
    int level, x, y;
  };
  // Each case has stairs under the party, so an unchanged level and cell means a refused move and
  // not a lack of anything to enter.
  for (Case c : {Case{0, 1, 1}, Case{42, 2, 2}, Case{127, 3, 3}}) {
    stand(c.level, c.x, c.y);
    enter_command();
    expect_at(c.level, c.x, c.y);
  }
}

TEST_F(Stairs, TheTownGateOpensFromFiveToNineteen) {
  DrawnLevel().write(0);
  DrawnLevel().write(1);
  struct Case {
    int hour;
    int opens;
  };
  // Hours 4 and 20 lie just outside the opening time, 5 and 19 are its first and last hour, so
  // both ends count as open.
  for (Case c : {Case{4, 0}, Case{20, 0}, Case{5, 1}, Case{19, 1}}) {
    SCOPED_TRACE(c.hour);
    stand(0, 2, 1);
    // Without this reset the case of hour 19 would find the variable already set by the case of
    // hour 5.
    quest_vars[quest_odrewold_entered] = 0;
    game_clock.hour = c.hour;
    message_buffer[0] = 0;
    enter_command();
    if (c.opens) {
      expect_at(1, 22, 0);
      EXPECT_EQ(quest_vars[quest_odrewold_entered], 1);
    } else {
      expect_at(0, 2, 1);
      EXPECT_NE(std::strstr(message_buffer, "The gates are closed."), nullptr);
      EXPECT_EQ(quest_vars[quest_odrewold_entered], 0);
    }
  }
}

TEST_F(Stairs, AFailedConditionFallsThroughToTheBlockUnderTheParty) {
  DrawnLevel().cell(40, 43, 2).write(0);
  DrawnLevel().write(74);
  stand(0, 40, 43);
  enter_command();
  expect_at(0, 40, 43);
  // Only the quest variable changes between the two calls, so it alone decides whether this cell
  // leads to level 74.
  quest_vars[quest_elven_orb] = 1;
  enter_command();
  expect_at(74, 18, 39);

  // The level-32 portal is there only while its Block is.
  DrawnLevel().cell(6, 33, 997).write(32);
  DrawnLevel().write(114);
  stand(32, 6, 33);
  // The loaded map is edited in place, so one visit can try both Blocks. With 997 no key is
  // queued, as nothing may be asked; with 1073 N stays and Y travels.
  level_map[cell_index(6, 33)] = 997;
  enter_command();
  expect_at(32, 6, 33);
  level_map[cell_index(6, 33)] = 1073;
  script_key(KEY_N, 'n');
  enter_command();
  expect_at(32, 6, 33);
  script_key(KEY_Y, 'y');
  enter_command();
  expect_at(114, 46, 8);
}

TEST_F(Stairs, TheWordOfEntranceIsFoundAnywhereInTheEntry) {
  DrawnLevel().write(116);
  DrawnLevel().write(32);
  stand(116, 42, 57);
  platform::script_text("nope");
  script_key(KEY_ENTER, 13);
  enter_command();
  expect_at(116, 42, 57);
  // The word has other text on both sides, so a comparison of the whole entry would turn it down.
  platform::script_text("say quorn now");
  script_key(KEY_ENTER, 13);
  enter_command();
  expect_at(32, 6, 33);
}

TEST_F(Stairs, ArrivalEventsRunOnce) {
  DrawnLevel().cell(6, 6, up_kind).write(4);
  DrawnLevel().write(6);
  // The variables must hold these values before the climb: the arrival moves them one on, from 2
  // to 3 and from 4 to 5.
  quest_vars[quest_baron_tanthalas] = 2;
  quest_vars[quest_mayor_of_cadar] = 4;
  stand(4, 6, 6);
  go_up_stairs();
  expect_at(6, 6, 6);
  EXPECT_EQ(quest_vars[quest_baron_tanthalas], 3);
  EXPECT_EQ(quest_vars[quest_mayor_of_cadar], 5);
  const int kinds[] = {123, 125, 126, 127, 124};
  for (int k : kinds) EXPECT_GE(find_creature_of_type(k), 0) << k;
  EXPECT_EQ(level_npcs[find_creature_of_type(124)].state, NPC_WAITING);
  int rings = 0;
  // DrawnLevel writes level 6 without items, so whatever is found at (5, 19) was laid there by the
  // arrival.
  for (const Item &i : ground_items)
    if (i.name[0] && i.x == 5 && i.y == 19) ++rings;
  EXPECT_EQ(rings, 4);

  // Buska comes to the gate of Galatako by day once the witch is done.
  DrawnLevel().write(0);
  DrawnLevel().write(67);
  quest_vars[quest_scotia_the_witch] = 4;
  game_clock.hour = 12;
  stand(0, 51, 46);
  enter_command();
  expect_at(67, 0, 49);
  EXPECT_EQ(quest_vars[quest_scotia_the_witch], 5);
  int buska = find_creature_of_type(6);
  // The test must stop here if nobody was found, since the next line uses the index.
  ASSERT_GE(buska, 0);
  EXPECT_STREQ(level_npcs[buska].name, "Buska the child");
}

TEST_F(Stairs, TheNoteOnTheArrivalCellIsSaidAndRemovedWhateverItsText) {
  DrawnLevel().write(3);
  DrawnLevel().note(0, 10, 10, "Elsewhere.").note(1, 45, 45, "Welcome+").write(5);
  stand(3, 23, 23);
  enter_command();
  expect_at(5, 45, 45);
  EXPECT_NE(std::strstr(message_buffer, "Welcome+"), nullptr);
  // This is the index of the last note: 0 means that one is left, -1 none. The closing plus, which
  // keeps a note when the party merely steps on it, doesn't keep it here.
  EXPECT_EQ(last_cell_note, 0);
  EXPECT_STREQ(cell_notes[0].text, "Elsewhere.");

  // A cell with nothing to enter still says its note.
  message_buffer[0] = 0;
  party_x = 10;
  party_y = 10;
  enter_command();
  EXPECT_NE(std::strstr(message_buffer, "Elsewhere."), nullptr);
  EXPECT_EQ(last_cell_note, -1);
}

}  // namespace
