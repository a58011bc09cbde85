/*
 * Checks the creatures of a level through the global tables they live in, mainly level_npcs,
 * creature_templates and item_lists. The fixture sets a known level and party cell, a spawn fills
 * a slot of level_npcs, and the slot's index then leads to the creature's state, cell and item
 * list. The follower tests first collect creatures out of their slots and then place them around
 * the party, so the two calls have to come in that order. Tests that name slots by fixed number
 * rely on spawns filling from slot 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "bestiary/creature_template.h"
#include "map_turn/level_npcs.h"
#include "world_fixture.h"

using namespace world_test;

namespace {

class People : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // Every kind carries its own number; the creature table, a rule table the
    // tests also rename rows of, is put back after.
    kept_table_.assign(creature_templates, creature_templates + creature_template_count);
    for (int k = 0; k < creature_template_count; ++k) creature_templates[k].LevelKind = k;
    // Level 7 is off the main world map, which is level 0. The neighbour and distance figures in
    // the tests count from the party's cell (40, 40).
    current_level = 7;
    party_x = 40;
    party_y = 40;
  }
  void TearDown() override {
    std::copy(kept_table_.begin(), kept_table_.end(), creature_templates);
    WorldTest::TearDown();
  }
  std::vector<CreatureTemplate> kept_table_;
  // EXPECT_GE records a failed spawn without ending the test; ASSERT_GE can't be used in a
  // function that returns a value.
  int person(int kind, int x, int y, int state) {
    int slot = spawn_level_creature(41, kind, x, y, state);
    EXPECT_GE(slot, 0);
    return slot;
  }
};

TEST_F(People, SpawningTakesTheKindsOwnIndex) {
  creature_templates[114].LevelKind = 9;
  std::strcpy(creature_templates[114].Name, "Vanril");
  creature_templates[114].ImageX = 64;
  // With LevelKind 0 the spawn still returns the next slot and writes the cell, but template_
  // stays 0.
  creature_templates[462].LevelKind = 0;
  int a = spawn_level_creature(41, 114, 5, 6, 0);
  EXPECT_EQ(level_npcs[a].template_, 9);
  EXPECT_STREQ(level_npcs[a].name, "Vanril");
  EXPECT_EQ(level_npcs[a].portrait_x, 64);
  EXPECT_EQ(level_npcs[a].group[0], 9);
  int b = spawn_level_creature(41, 462, 7, 8, 2);
  EXPECT_EQ(b, a + 1);
  EXPECT_EQ(level_npcs[b].template_, 0);  // nobody appears
  EXPECT_EQ(level_npcs[b].x, 7);
  // A non-zero template_ in each slot leaves none free, so the next spawn returns -1.
  for (int i = 0; i < level_npc_capacity; ++i) level_npcs[i].template_ = 3;
  EXPECT_EQ(spawn_level_creature(41, 3, 1, 1, 0), -1);
  EXPECT_EQ(find_creature_of_type(0), -1);
}

TEST_F(People, FreeSlotsAreNobody) {
  int s = person(20, 41, 40, 1);
  visible_cells[cell_index(41, 40)] = 1;
  EXPECT_EQ(hostile_creature_in_sight(), 1);
  EXPECT_EQ(creature_at(41, 40), 1);
  // Cell, state and visibility stay as they were, so the changed answers below come from template_
  // alone.
  level_npcs[s].template_ = 0;
  EXPECT_EQ(hostile_creature_in_sight(), -1);
  EXPECT_EQ(creature_at(41, 40), 0);
  EXPECT_EQ(creature_in_sight_except(-1), 0);
}

TEST_F(People, FollowersArriveTogetherOnTheSouthEastNeighbour) {
  for (int i = 0; i < 3; ++i) person(5 + i, 39 + i, 41, NPC_FOLLOWING);
  person(9, 60, 60, NPC_FOLLOWING);  // too far away off the main world map
  collect_followers();
  EXPECT_EQ(follower_count, 3);
  EXPECT_EQ(level_npcs[0].template_, 0);
  EXPECT_EQ(level_npcs[3].template_, 9);
  // Clearing the slots leaves the placed followers as the only creatures. They keep their order
  // and share the cell (10 + 1, 10 + 1).
  std::memset(level_npcs, 0, sizeof level_npcs);
  party_x = 10;
  party_y = 10;
  place_followers();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(level_npcs[i].x, 11);
    EXPECT_EQ(level_npcs[i].y, 11);
    EXPECT_EQ(level_npcs[i].template_, 5 + i);
  }
}

TEST_F(People, AtMostTenFollowersGoAlongAndTheRestStay) {
  current_level = 0;  // on the main world map followers come from anywhere
  // NPC_COMING_TO_TALK counts as following too. Slots 0 to 9 use up the capacity, so 10 and 11
  // keep their template_.
  for (int i = 0; i < 12; ++i) person(5, i, 70, NPC_COMING_TO_TALK);
  collect_followers();
  EXPECT_EQ(follower_count, follower_capacity);
  EXPECT_EQ(level_npcs[10].template_, 5);
  EXPECT_EQ(level_npcs[11].template_, 5);
}

TEST_F(People, WithNoEnterableNeighbourFollowersTakeTheNearestFreeCell) {
  person(5, 39, 39, NPC_FOLLOWING);
  collect_followers();
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      if (dx || dy) level_map[cell_index(40 + dx, 40 + dy)] = wall;
  place_followers();
  int slot = find_creature_of_type(5);
  ASSERT_GE(slot, 0);
  // The larger of the two offsets is the distance in steps, diagonals included; 2 is the first
  // ring outside the walls.
  EXPECT_EQ(std::max(std::abs(level_npcs[slot].x - 40), std::abs(level_npcs[slot].y - 40)), 2);
}

TEST_F(People, AttackFightsTheHigherSlotOnACell) {
  int low = person(20, 41, 41, 1);
  int high = person(21, 41, 41, 1);
  // An item list has the same index as its creature's slot, so the weapon found in work_item_list
  // tells which of the two was fought.
  std::strcpy(item_lists[high].items[0].name, "Club");
  item_lists[high].items[0].x = 1;
  std::strcpy(item_lists[low].items[0].name, "Axe");
  win_the_next_battle();
  attack_at(41, 41);
  EXPECT_STREQ(work_item_list.items[0].name, "Club");
}

TEST_F(People, GuardsAreRaisedAndCalmedByTheAlarm) {
  int guard = person(9, 1, 1, 0);
  int elder = person(36, 2, 2, 0);
  current_level = 1;
  set_guard_hostility(1);
  EXPECT_EQ(level_alarm[1], 2);
  EXPECT_EQ(level_npcs[guard].state, NPC_COMING_TO_TALK);
  EXPECT_EQ(level_npcs[elder].state, NPC_HOSTILE);
  calm_town_guards();
  EXPECT_EQ(level_alarm[1], 0);
  EXPECT_EQ(level_npcs[guard].state, 0);
  // After this call with 0 the same raise gives alarm 1 instead of 2 and makes the guard hostile
  // at once, and calming no longer changes him.
  set_guard_hostility(0);
  set_guard_hostility(1);
  EXPECT_EQ(level_alarm[1], 1);
  EXPECT_EQ(level_npcs[guard].state, NPC_HOSTILE);
  calm_town_guards();
  EXPECT_EQ(level_npcs[guard].state, NPC_HOSTILE);
}

TEST_F(People, SmallQueries) {
  int a = person(5, 41, 41, 0);
  // party_as_npc stands for the party where a slot is expected. (40, 40) and (41, 41) touch
  // diagonally, which counts as adjacent and as distance 1.
  EXPECT_EQ(creatures_adjacent(party_as_npc, a), 1);
  EXPECT_EQ(distance_to_creature(a), 1);
  EXPECT_EQ(creature_visible(-1), 0);
  level_npcs[a].x = parked_cell;
  EXPECT_EQ(creature_visible(a), 0);
  // A radius of 1 leaves no more room for an offset than 0 does: both return the centre itself.
  for (int r : {0, 1}) {
    CellPoint p = random_point_near(30, 30, r);
    EXPECT_EQ(p.x, 30);
    EXPECT_EQ(p.y, 30);
  }
  EXPECT_EQ(cell_is_free(96, 3), 0);
  level_map[cell_index(3, 3)] = wall;
  EXPECT_EQ(cell_is_free(3, 3), 0);
  transform_creatures(5, 6, 1);
  EXPECT_EQ(level_npcs[a].template_, 6);
  EXPECT_EQ(level_npcs[a].state, 1);
}

}  // namespace
