// The tools' map walker against the party's step: the cells it walks are
// those the step takes the party onto (a closed door once it opened), and
// its ways keep off burning ground where there is a way round, and on a
// world map keep to the roads.
#include <allegro.h>
#include <gtest/gtest.h>

#include <vector>

#include "characters/party_position.h"
#include "levels/level_state.h"
#include "levels/world_maps.h"
#include "map_turn/party_step.h"
#include "platform/device.h"
#include "support/map_walker.h"
#include "world_data/block_names.h"
#include "world_fixture.h"

using namespace world_test;

namespace {

constexpr int sign_block = 18;

class Walker : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    on_open_ground();
  }
  void put(int x, int y, int block) { level_map[cell_index(x, y)] = block; }
};

TEST_F(Walker, EntersWhatTheStepEnters) {
  struct Case {
    int level, block;
    const char *what;
  };
  const Case cases[] = {
      {5, ground, "open ground"},       {5, wall, "a wall"},
      {5, closed_door, "a closed door"}, {5, locked_door, "a locked door"},
      {5, water, "water one wades"},     {1, water, "water no one wades"},
      {5, sign_block, "a sign"},         {5, block_inscription, "an inscription"},
      {5, block_level_exit, "a way out"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    current_level = c.level;
    party_x = 40;
    party_y = 40;
    put(41, 40, c.block);
    const bool walker = tool_support::may_enter(41, 40);
    // The door's question answered yes, at each of two steps.
    platform::script_key(KEY_Y, 'y');
    platform::script_key(KEY_Y, 'y');
    move_party(41, 40);
    if (party_x == 40) move_party(41, 40);
    EXPECT_EQ(walker, party_x == 41);
    platform::reset_script();
  }
}

TEST_F(Walker, WaysGoRoundBurningGroundWhileThereIsAWayRound) {
  // A wall across the map at row 12 with two gaps: burning liquid straight
  // below the party, open ground far to the east.
  for (int x = 0; x < tool_support::walk_side; ++x) put(x, 12, wall);
  put(10, 12, block_burning_liquid);
  put(30, 12, ground);
  std::vector<int> way = tool_support::walk_way(10, 10, 10, 14, tool_support::may_enter);
  ASSERT_FALSE(way.empty());
  EXPECT_EQ(way.front(), tool_support::walk_cell(10, 10));
  EXPECT_EQ(way.back(), tool_support::walk_cell(10, 14));
  for (int c : way) EXPECT_FALSE(tool_support::harmful_ground(tool_support::walk_x(c), tool_support::walk_y(c)));
  EXPECT_GT(way.size(), 30u);
  std::vector<int> steps = tool_support::walk_distances(10, 10, tool_support::may_enter);
  EXPECT_LT(steps[tool_support::walk_cell(10, 14)], tool_support::harm_detour);

  // With the way round walled up the way goes over the fire, and counts as
  // longer than any way round.
  put(30, 12, wall);
  way = tool_support::walk_way(10, 10, 10, 14, tool_support::may_enter);
  ASSERT_EQ(way.size(), 5u);
  EXPECT_EQ(way[2], tool_support::walk_cell(10, 12));
  steps = tool_support::walk_distances(10, 10, tool_support::may_enter);
  EXPECT_EQ(steps[tool_support::walk_cell(10, 14)], 4 + tool_support::harm_detour);
  int dx = 0, dy = 0;
  ASSERT_TRUE(tool_support::first_step(10, 10, 10, 14, tool_support::may_enter, dx, dy));
  EXPECT_EQ(dy, 1);

  // Walled up entirely: no way.
  put(10, 12, wall);
  EXPECT_TRUE(tool_support::walk_way(10, 10, 10, 14, tool_support::may_enter).empty());
  EXPECT_FALSE(tool_support::first_step(10, 10, 10, 14, tool_support::may_enter, dx, dy));
  EXPECT_EQ(tool_support::walk_distances(10, 10, tool_support::may_enter)[tool_support::walk_cell(10, 14)], -1);
}

TEST_F(Walker, OnAWorldMapWaysKeepToARoadThatBowsAway) {
  // Open land from (10,10) to (30,10), and a road that leaves it south at
  // x 11, runs east along row 16 and comes back up at x 29: 20 steps
  // straight, 30 along the road.
  constexpr int road = 60;
  const Block saved = blocks[road];
  set_block(road, 1, 0, BLOCK_WORLD_TERRAIN);
  for (int y = 11; y <= 16; ++y) {
    put(11, y, road);
    put(29, y, road);
  }
  for (int x = 12; x < 29; ++x) put(x, 16, road);
  struct Case {
    int level;
    bool on_road;
    size_t cells;
  };
  const Case cases[] = {{level_tamvorisk_map, true, 0}, {level_anhsirk_map, true, 0}, {5, false, 21}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.level);
    current_level = c.level;
    const std::vector<int> way = tool_support::walk_way(10, 10, 30, 10, tool_support::may_enter);
    ASSERT_FALSE(way.empty());
    EXPECT_EQ(way.front(), tool_support::walk_cell(10, 10));
    EXPECT_EQ(way.back(), tool_support::walk_cell(30, 10));
    int on_road = 0;
    for (int cell : way) on_road += cell_block(tool_support::walk_x(cell), tool_support::walk_y(cell)) == road;
    if (c.on_road) EXPECT_EQ(on_road, static_cast<int>(way.size()) - 2);  // all but its two ends
    else EXPECT_EQ(way.size(), c.cells);
  }
  blocks[road] = saved;
}

}  // namespace
