// The level people's turn on small hand-made levels: who moves, who opens
// doors, the towns' night and morning, noticing and the goal walk.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>

#include "base/utilities.h"
#include "map_turn/level_npcs.h"
#include "map_turn/npc_turn.h"
#include "ui/message_window.h"
#include "world/world_fixture.h"

using world_test::closed_door;
using world_test::floor_;
using world_test::open_door;
using world_test::wall;

namespace {

class NpcTurnTest : public world_test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    for (NpcHome &h : npc_homes) h = {-1, -1};
    for (int i = 0; i < level_grid_cells; ++i) level_map[i] = floor_;
    current_level = 20;
    party_x = 40;
    party_y = 40;
  }
  LevelNpc &person(int slot, int kind, int x, int y, int state, int aware = 1) {
    return world_test::place_person(slot, kind, x, y, state, aware);
  }
  void see(int x, int y) { visible_cells[cell_index(x, y)] = 1; }
};

TEST_F(NpcTurnTest, NobodyMovesOnTheWorldMaps) {
  for (int level : {0, 32, 33}) {
    current_level = level;
    person(0, 200, 30, 40, NPC_HOSTILE);
    see(30, 40);
    level_npcs_turn();
    EXPECT_EQ(level_npcs[0].x, 30) << level;
    EXPECT_EQ(level_npcs[0].aware, 1);
  }
}

TEST_F(NpcTurnTest, AnAwareHostileWalksOutOfSightAnUnawareOneStays) {
  person(0, 200, 30, 30, NPC_HOSTILE, 1);
  person(1, 200, 50, 50, NPC_HOSTILE, 0);
  int draws[] = {0, 0};  // random(7) is not 1 for either: no random step
  feed_random(draws, 2);
  level_npcs_turn();
  EXPECT_EQ(level_npcs[0].x, 31);  // the diagonal comes first
  EXPECT_EQ(level_npcs[0].y, 31);
  EXPECT_EQ(level_npcs[1].x, 50);
  EXPECT_EQ(level_npcs[1].y, 50);
}

TEST_F(NpcTurnTest, AHostileOpensADoorAndStandsStillAPeacefulOneNeverDoes) {
  person(0, 200, 40, 35, NPC_FOLLOWING);  // a follower walks the same way
  level_map[cell_index(40, 36)] = closed_door;
  level_npcs_turn();
  EXPECT_EQ(level_map[cell_index(40, 36)], static_cast<uint32_t>(open_door));
  EXPECT_EQ(level_npcs[0].y, 35);

  level_map[cell_index(40, 36)] = closed_door;
  level_npcs[0].state = NPC_PEACEFUL;
  current_npc = 0;
  EXPECT_EQ(creature_can_enter(40, 36, 200), 0);
  EXPECT_EQ(level_map[cell_index(40, 36)], static_cast<uint32_t>(closed_door));
}

TEST_F(NpcTurnTest, WithoutAWalkerOnlyTheCellCounts) {
  // The slot in current_npc still holds a hostile walker of talk variant 45
  // from the last turn; kind -1 must not open doors nor let it through walls.
  person(7, 200, 10, 10, NPC_HOSTILE).talk_variant = 45;
  current_npc = 7;
  level_map[cell_index(11, 10)] = closed_door;
  level_map[cell_index(12, 10)] = wall;
  EXPECT_EQ(creature_can_enter(11, 10, -1), 0);
  EXPECT_EQ(level_map[cell_index(11, 10)], static_cast<uint32_t>(closed_door));
  EXPECT_EQ(creature_can_enter(12, 10, -1), 0);
  EXPECT_EQ(creature_can_enter(13, 10, -1), 1);
  EXPECT_EQ(creature_can_enter(12, 10, 200), 1);  // the walker itself may (variant 45)
  current_npc = -1;
  EXPECT_EQ(creature_can_enter(13, 10, 200), 1);  // a stale slot out of range is no walker
}

TEST_F(NpcTurnTest, CellRulesForWalkers) {
  person(0, 200, 5, 5, NPC_PEACEFUL);
  current_npc = 0;
  struct Case {
    int level, block, state, goal, kind, expected;
  } cases[] = {
      {1, 0, NPC_PEACEFUL, 0, 200, 0},    {107, 162, NPC_PEACEFUL, 0, 200, 0},
      {1, 0, NPC_PEACEFUL, 1, 200, 1},    {2, 0, NPC_PEACEFUL, 0, 200, 1},
      {1, 0, NPC_HOSTILE, 0, 200, 1},     {30, 609, NPC_PEACEFUL, 0, 200, 0},
      {72, 33, NPC_PEACEFUL, 0, 200, 0},  {5, 175, NPC_PEACEFUL, 1, 200, 0},
      {4, 14, NPC_HOSTILE, 0, 200, 0},    {6, open_door, NPC_HOSTILE, 0, 200, 0},
      {5, 378, NPC_HOSTILE, 0, 200, 0},   {42, 378, NPC_HOSTILE, 0, 200, 1},
      {5, 230, NPC_HOSTILE, 0, 18, 0},    {5, wall, NPC_HOSTILE, 0, 200, 0},
  };
  for (const Case &c : cases) {
    current_level = c.level;
    level_npcs[0].state = c.state;
    npc_goals[0].mode = static_cast<uint16_t>(c.goal);
    level_map[cell_index(6, 6)] = static_cast<uint32_t>(c.block);
    EXPECT_EQ(creature_can_enter(6, 6, c.kind), c.expected)
        << "level " << c.level << " block " << c.block << " state " << c.state;
  }
  current_level = 5;
  level_map[cell_index(6, 6)] = floor_;
  EXPECT_EQ(creature_can_enter(7, 8, 23), 0);  // the bandit's barred cells
  EXPECT_EQ(creature_can_enter(-1, 8, 200), 0);
  EXPECT_EQ(creature_can_enter(96, 8, 200), 0);
}

TEST_F(NpcTurnTest, TwoPeopleNeverShareACellNorStandOnTheParty) {
  person(0, 200, 39, 40, NPC_PEACEFUL);
  person(1, 200, 38, 40, NPC_PEACEFUL);
  current_npc = 1;
  EXPECT_EQ(creature_can_enter(39, 40, 200), 0);
  EXPECT_EQ(creature_can_enter(40, 40, 200), 0);
  // Wanderers trying those cells (offset 4 = one step east) stay put.
  see(39, 40);
  see(38, 40);
  int draws[] = {4, 4};
  feed_random(draws, 2);
  level_npcs_turn();
  EXPECT_EQ(level_npcs[0].x, 39);
  EXPECT_EQ(level_npcs[1].x, 38);
}

TEST_F(NpcTurnTest, AFollowerNextToThePartyNeitherMovesNorFights) {
  person(0, 200, 41, 41, NPC_FOLLOWING);
  item_lists[0].count = 7;
  work_item_list.count = 0;
  level_npcs_turn();
  EXPECT_EQ(level_npcs[0].x, 41);
  EXPECT_EQ(level_npcs[0].y, 41);
  EXPECT_EQ(work_item_list.count, 0);  // no battle was set up

  level_npcs[0].state = NPC_HOSTILE_STATIONARY;  // state 5 next to the party fights
  world_test::win_the_next_battle();
  level_npcs_turn();
  EXPECT_EQ(work_item_list.count, 7);
}

TEST_F(NpcTurnTest, AtNightTownsfolkOutOfSightLeaveAndComeBackByDay) {
  current_level = 4;
  game_clock.hour = 21;
  person(0, 1, 10, 10, NPC_PEACEFUL, 0);  // out of sight
  person(1, 1, 12, 10, NPC_PEACEFUL, 0);  // in sight
  person(2, 9, 14, 10, NPC_PEACEFUL, 0);  // a guard is never parked
  see(12, 10);
  int draws[] = {10, 10};
  feed_random(draws, 2);
  level_npcs_turn();
  EXPECT_EQ(level_npcs[0].x, parked_cell);
  EXPECT_EQ(npc_homes[0].x, 10);
  EXPECT_EQ(level_npcs[1].x, 12);
  EXPECT_EQ(level_npcs[2].x, 14);

  // The instant schedule parks the rest on levels 4, 30, 57 and 64 ...
  level_npcs[1].aware = 0;
  town_npc_schedule();
  EXPECT_EQ(level_npcs[1].x, parked_cell);
  EXPECT_EQ(level_npcs[2].x, 14);
  // ... and the morning brings everybody back to their cells.
  game_clock.hour = 6;
  town_npc_schedule();
  EXPECT_EQ(level_npcs[0].x, 10);
  EXPECT_EQ(level_npcs[1].x, 12);
  EXPECT_EQ(npc_homes[0].x, -1);

  // On the other towns the night does nothing at once.
  current_level = 31;
  game_clock.hour = 22;
  town_npc_schedule();
  EXPECT_EQ(level_npcs[0].x, 10);
}

TEST_F(NpcTurnTest, AHomeOffTheMapIsNeverGoneBackTo) {
  // A saved game may hold any home; only a cell of the map is gone back to.
  current_level = 4;
  game_clock.hour = 6;
  person(0, 1, parked_cell, parked_cell, NPC_PEACEFUL, 0);
  person(1, 1, parked_cell, parked_cell, NPC_PEACEFUL, 0);
  npc_homes[0] = {10, INT32_MIN};
  npc_homes[1] = {INT32_MAX, 5};
  int draws[] = {10, 10};
  feed_random(draws, 2);
  level_npcs_turn();
  town_npc_schedule();
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(level_npcs[i].x, parked_cell) << i;
    EXPECT_EQ(level_npcs[i].y, parked_cell) << i;
  }
  feed_random(nullptr, 0);
}

TEST_F(NpcTurnTest, SightMakesAwareAndDistanceForgets) {
  person(0, 200, 40, 45, NPC_PEACEFUL, 0);
  person(1, 200, 90, 90, NPC_PEACEFUL, 1);
  see(40, 45);
  int draws[] = {1, 1};  // wandering north
  feed_random(draws, 2);
  level_npcs_turn();
  EXPECT_EQ(level_npcs[0].aware, 1);
  EXPECT_EQ(level_npcs[1].aware, 0);
}

TEST_F(NpcTurnTest, AGoalWalkReachesItsGoalAndEnds) {
  person(0, 200, 10, 10, NPC_PEACEFUL, 0);
  npc_goals[0] = {1, 12, 10};
  level_npcs_turn();
  EXPECT_EQ(level_npcs[0].x, 11);
  EXPECT_EQ(npc_goals[0].mode, 1);
  level_npcs_turn();
  EXPECT_EQ(level_npcs[0].x, 12);
  EXPECT_EQ(npc_goals[0].mode, 0);
  EXPECT_EQ(npc_goals[0].x, 0);
}

TEST_F(NpcTurnTest, SpeechUsesTheMannerPattern) {
  person(3, 200, 1, 1, NPC_PEACEFUL);
  npc_speak(3, 2, "Psst.");
  npc_speak(3, 0, "Hey!");
  EXPECT_STREQ(message_buffer, "Bob whispers: Psst. Bob shouts: Hey! ");
}

}  // namespace
