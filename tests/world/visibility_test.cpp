/*
 * Runs update_visibility on a small test level and checks the marks it leaves in visible_cells.
 * Level, hour, blocks and party position are globals, so a test sets them first, updates, then
 * reads cells relative to the party. One test compares every party position with an independent
 * sight model, and the last checks the light rules alone.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "base/utilities.h"
#include "levels/visibility.h"
#include "spells/spell_table.h"
#include "support/sight_model.h"
#include "world_fixture.h"

using namespace world_test;

namespace {

class Sight : public WorldTest {
 protected:
  void SetUp() override {
    // Installs the tile table, the party and a clock at noon, which tests that set no hour rely
    // on.
    WorldTest::SetUp();
    party_x = 40;
    party_y = 40;
  }
  int seen(int dx, int dy) { return visible_cells[cell_index(party_x + dx, party_y + dy)]; }
  // Sums the whole array, so it counts seen cells only while each mark is 0 or 1.
  int seen_count() {
    int n = 0;
    for (uint16_t v : visible_cells) n += v;
    return n;
  }
};

TEST_F(Sight, AnOpenLitLevelShowsFiveCellsAlongEachRay) {
  current_level = 1;  // lit by day
  update_visibility();
  EXPECT_EQ(seen(5, 0), 1);
  EXPECT_EQ(seen(6, 0), 0);
  EXPECT_EQ(seen(-5, -5), 1);
  EXPECT_EQ(seen(5, 2), 1);    // east by south-east
  EXPECT_EQ(seen(-5, -3), 1);  // west by north-west, one row further north
  EXPECT_EQ(explored_cells[cell_index(45, 40)], 1);
}

TEST_F(Sight, AWallStopsTheRaysAndIsItselfSeen) {
  current_level = 1;
  level_map[cell_index(43, 40)] = wall;
  update_visibility();
  EXPECT_EQ(seen(3, 0), 1);
  EXPECT_EQ(seen(3, -1), 1);
  EXPECT_EQ(seen(4, 0), 0);
  level_map[cell_index(43, 40)] = 0;
  level_map[cell_index(42, 41)] = wall;  // on the east-by-south-east ray's way
  update_visibility();
  EXPECT_EQ(seen(4, 2), 0);  // the ray stops at the wall unseen and marks nothing beyond
  EXPECT_EQ(seen(5, 2), 0);
}

TEST_F(Sight, AtNightAWorldMapShowsOnlyTheNineCellsAround) {
  current_level = 0;
  for (int hour : {19, 5}) {
    game_clock.hour = hour;
    std::memset(visible_cells, 0, sizeof visible_cells);
    update_visibility();
    EXPECT_EQ(seen_count(), 9) << hour;
  }
  game_clock.hour = 18;
  update_visibility();
  EXPECT_EQ(seen(5, 0), 1);
  level_map[cell_index(40, 40)] = 61;  // deep forest on map 0: shrouded
  // The mark five cells east, left by the update before, must be cleared by this one.
  update_visibility();
  EXPECT_EQ(seen(5, 0), 0);
  EXPECT_EQ(seen(2, 0), 1);
}

TEST_F(Sight, ADarkDungeonShowsAPlusWithoutLight) {
  current_level = 7;
  update_visibility();
  // 21 fits a 5 x 5 square without its four corners: 25 - 4.
  EXPECT_EQ(seen_count(), 21);
  EXPECT_EQ(seen(2, 1), 1);
  EXPECT_EQ(seen(3, 0), 0);

  characters[0].status[SPELL_LIGHT] = 1;
  update_visibility();
  EXPECT_EQ(seen(5, 0), 1);
  characters[0].dead = 1;  // light on a dead member gives nothing
  std::memset(visible_cells, 0, sizeof visible_cells);
  update_visibility();
  EXPECT_EQ(seen_count(), 21);
}

TEST_F(Sight, TheLightMapLightsADungeonByDayOnly) {
  current_level = 7;
  level_light_map[cell_index(40, 40)] = daylight_cell;
  // Only the level is passed; the cell looked up is the party's own, as the step to x 41 shows
  // below.
  EXPECT_EQ(get_light_level(7), 1);
  update_visibility();
  EXPECT_EQ(seen(5, 0), 1);
  game_clock.hour = 19;
  EXPECT_EQ(get_light_level(7), 0);
  party_x = 41;
  // Back to noon, so that only the step off the lit cell can explain the 0.
  game_clock.hour = 12;
  EXPECT_EQ(get_light_level(7), 0);
}

TEST_F(Sight, EdgesAreNeverMarkedOrRead) {
  current_level = 1;
  party_x = 0;
  party_y = 0;
  update_visibility();
  EXPECT_EQ(visible_cells[cell_index(0, 0)], 1);
  EXPECT_EQ(visible_cells[cell_index(5, 0)], 1);
  EXPECT_EQ(cell_is_transparent(-1, 3), 0);
  EXPECT_EQ(cell_is_transparent(96, 3), 0);
}

TEST_F(Sight, EveryCellOfAWalledLevelSeesWhatTheRulesSay) {
  seed_random(31);
  for (int x = 0; x < 96; ++x)
    for (int y = 0; y < 96; ++y) level_map[cell_index(x, y)] = random(4) == 0 ? wall : 0;
  for (int level : {1, 7}) {  // lit by day; dark without Light
    current_level = level;
    int differing = 0;
    for (int px = 0; px < 96; ++px)
      for (int py = 0; py < 96; ++py) {
        // Marks outside the cleared window outlive an update, while the model starts empty at each
        // position; without this they would count as differences.
        std::memset(visible_cells, 0, sizeof visible_cells);
        party_x = px;
        party_y = py;
        update_visibility();
        test::SightModel model;
        model.look(px, py, level == 1);
        // Some 87 million comparisons a level are summed here and checked by one expectation.
        for (int i = 0; i < 97 * 97; ++i) differing += visible_cells[i] != model.seen[i];
      }
    EXPECT_EQ(differing, 0) << "level " << level;
  }
  // Only the 20 x 20 window around the party is cleared.
  visible_cells[cell_index(30, 40)] = 1;
  visible_cells[cell_index(31, 40)] = 1;
  party_x = 41;
  party_y = 41;
  update_visibility();
  // The window starts at 41 - 10 = 31, so column 30 is just outside it. Both cells lie beyond the
  // reach of sight, so the update cannot mark them anew.
  EXPECT_EQ(visible_cells[cell_index(30, 40)], 1);
  EXPECT_EQ(visible_cells[cell_index(31, 40)], 0);
}

TEST(LightRules, LevelListsAndDungeons) {
  test::headless();
  game_clock.hour = 12;
  // An empty light map keeps the party's cell from lighting any level below.
  std::memset(level_light_map, 0, sizeof level_light_map);
  EXPECT_EQ(get_light_level(76), 2);
  EXPECT_EQ(get_light_level(24), 1);
  EXPECT_EQ(get_light_level(116), 1);
  EXPECT_EQ(get_light_level(64), 1);
  EXPECT_EQ(get_light_level(2), 0);
  game_clock.hour = 3;
  EXPECT_EQ(get_light_level(64), 0);
  EXPECT_EQ(get_light_level(100), 1);
  EXPECT_EQ(is_dungeon_level(127), 1);
  EXPECT_EQ(is_dungeon_level(1), 0);
  int count = 0;
  for (int l = 0; l < 500; ++l) count += is_dungeon_level(l);
  // Pins the size of the dungeon list: a dungeon level added below 500 changes this number.
  EXPECT_EQ(count, 68);
}

}  // namespace
