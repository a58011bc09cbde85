// Terrain codes painted into one block: one case per shape of the painting
// table, with the draws fed, and the detail pass that follows every block.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/utilities.h"
#include "battle/battlefield_objects.h"
#include "battle/terrain_painting.h"
#include "battlefield_fixture.h"
#include "spells/spell_state.h"

namespace {

using namespace battle_test;

constexpr int bx = 2, by = 3;  // the block painted: squares 12..17, 18..23

// Level 1 stands for an ordinary level; tests below switch to levels 0 and 115, where painting
// follows other rules.
class Painting : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    start_plain_battle(0);
    current_level = 1;
  }
  // The draws are used in order, and the feed is ended afterwards so that none is left for later
  // code. A short list settles just the first squares, so tests that feed a few draws check those
  // alone.
  void paint(int code, const std::vector<int> &draws) {
    feed_random(draws.data(), static_cast<int>(draws.size()));
    paint_battle_terrain(bx, by, code);
    feed_random(nullptr, 0);
  }
  // Offsets count from the block's first square, so (0, 0) is square (12, 18).
  int at(int dx, int dy) { return square_tile(bx * 6 + dx, by * 6 + dy); }
  // Rows dy 0..5 of six symbols each, read through the legend.
  void expect_block(const std::vector<std::string> &rows, const std::map<char, int> &legend) {
    // legend.at throws for a symbol that is not in the legend, so a mistyped row cannot pass as
    // tile 0.
    for (int dy = 0; dy < 6; ++dy)
      for (int dx = 0; dx < 6; ++dx) EXPECT_EQ(at(dx, dy), legend.at(rows[dy][dx])) << "square " << dx << "," << dy;
  }
};

// One painting: the code, the draws it will use, and the expected block as symbols with their tile
// numbers.
struct ShapeCase {
  const char *name;
  int code;
  std::vector<int> draws;
  std::vector<std::string> rows;
  std::map<char, int> legend;
};

TEST_F(Painting, EachShapeOfTheTable) {
  // One draw per square. The expected columns alternate only if squares are visited row by row;
  // going down the columns would make the rows alternate instead.
  const std::vector<int> alternate = [] {
    std::vector<int> d;
    for (int i = 0; i < 36; ++i) d.push_back(i % 2);
    return d;
  }();
  // Draws can be traced to squares: {2, 4} puts tile 35 in column 2 of row 4. In the two-variant
  // case 0 picks 349 and 1 picks 350, so 0, 1, 0, 1 gives "abab" in the upper row and 1, 1, 0, 0
  // gives "bbaa" in the lower one.
  const ShapeCase cases[] = {
      {"one random square, the column drawn first", 35, {2, 4},
       {"......", "......", "......", "......", "..T...", "......"}, {{'.', 33}, {'T', 35}}},
      {"a fixed square", 89, {}, {"......", "......", "......", "....T.", "......", "......"}, {{'.', 203}, {'T', 89}}},
      {"eight squares", 23, {}, {"......", ".####.", "......", "......", ".####.", "......"}, {{'.', 33}, {'#', 23}}},
      {"eight squares by a die, the seventh keeping its feature", 587, {0, 0, 0, 0, 0, 0, 0, 0},
       {"......", "......", "......", "......", "...#..", "......"}, {{'.', 203}, {'#', 587}}},
      {"eight squares of two variants", 349, {0, 1, 0, 1, 1, 1, 0, 0},
       {"......", ".abab.", "......", "......", ".bbaa.", "......"}, {{'.', 203}, {'a', 349}, {'b', 350}}},
      {"square by square with a variant", 33, alternate,
       {"-+-+-+", "-+-+-+", "-+-+-+", "-+-+-+", "-+-+-+", "-+-+-+"}, {{'-', 33}, {'+', 1425}}},
      {"lines through the centre", 627, {},
       {"......", "......", "......", "---X--", "...|..", "...|.."}, {{'.', 33}, {'-', 612}, {'|', 611}, {'X', 627}}},
      {"edges and their corner", 721, {},
       {"tttttC", ".....r", ".....r", ".....r", ".....r", ".....r"},
       {{'.', 989}, {'t', 771}, {'r', 774}, {'C', 721}}},
      {"a code of no row paints itself", tile_outside_level, {},
       {"######", "######", "######", "######", "######", "######"}, {{'#', tile_outside_level}}},
  };
  for (const ShapeCase &c : cases) {
    SCOPED_TRACE(c.name);
    clear_field(0);
    paint(c.code, c.draws);
    expect_block(c.rows, c.legend);
  }
}

// Special ground fills twelve inner squares with another tile, after the code's own row has
// painted the block. The tile kind is set by make_tile, so the codes need not be special ground in
// the real table.
TEST_F(Painting, SpecialGroundFillsItsInnerRingAfterTheRowsThatAllowIt) {
  constexpr int special = 1207;
  make_tile(special, special, 0, BLOCK_SPECIAL_GROUND);
  const std::vector<std::string> ring = {"......", "..ii..", ".iiii.", ".iiii.", "..ii..", "......"};
  paint(special, {});
  expect_block(ring, {{'.', special}, {'i', 3}});

  make_tile(894, 894, 0, BLOCK_SPECIAL_GROUND);
  paint(894, {});
  expect_block(ring, {{'.', tile_water}, {'i', 213}});

  // This row places its own corners and allows no ring: the middle stays 843.
  make_tile(849, 849, 0, BLOCK_SPECIAL_GROUND);
  paint(849, {});
  expect_block({"c....c", "......", "......", "......", "......", "c....c"}, {{'.', 843}, {'c', 844}});

  // The rows of a die of ten keep their squares.
  make_tile(357, 357, 0, BLOCK_SPECIAL_GROUND);
  std::vector<int> ones(36, 1);
  paint(357, ones);
  expect_block({"######", "######", "######", "######", "######", "######"}, {{'#', 357}});
}

// One draw for each of the 36 squares is used up even though water takes no fire, so the sequence
// of later draws does not depend on the ground.
TEST_F(Painting, FireSquaresDrawOnceForEverySquare) {
  long before = random_draw_count();
  paint(1047, {});
  expect_block({"~~~~~~", "~~~~~~", "~~~~~~", "~~~~~~", "~~~~~~", "~~~~~~"}, {{'~', tile_water}});
  EXPECT_EQ(random_draw_count() - before, 36);
}

TEST_F(Painting, FiresAndWebsAreLaidOnTheSquaresThatTakeThem) {
  auto objects_of = [](int type) {
    int n = 0;
    for (const BattlefieldObject &o : battlefield_objects) n += o.type == type;
    return n;
  };
  // A die of 0 lays a fire, so 36 zeros ask for one on each square of the block.
  const std::vector<int> every_square(36, 0);
  paint(905, every_square);
  EXPECT_EQ(objects_of(object_fire), 36) << "a fire on every square whose die shows 0";
  clear_battlefield_objects();
  paint(1047, every_square);
  EXPECT_EQ(objects_of(object_fire), 0) << "no fire on water";
  // On level 115 the same code and draws that left water bare now give 36 fires.
  current_level = 115;
  paint(1047, every_square);
  EXPECT_EQ(objects_of(object_fire), 36) << "except on this level";
  clear_battlefield_objects();
  current_level = 1;
  // The detail pass: 43 becomes ground, and a 3 also leaves a web of strength 30.
  mana_usage = 4;
  paint(43, {3});
  EXPECT_EQ(at(0, 0), 33);
  int web = find_battlefield_object(bx * 6, by * 6, object_web);
  ASSERT_GE(web, 0);
  EXPECT_EQ(battlefield_objects[web].strength, 30);
}

TEST_F(Painting, TheDetailPassSeesWhatEarlierRulesLeft) {
  // 501 becomes 502 and then falls to bare ground in the same visit.
  paint(501, {3, 0, 0});
  EXPECT_EQ(at(0, 0), 0);
  // 209 gets two chances to turn to ground.
  clear_field(0);
  // Both draws miss and the tile stays; with {1, 0} the second chance hits and leaves ground 33.
  paint(209, {1, 1});
  EXPECT_EQ(at(0, 0), 209);
  paint(209, {1, 0});
  EXPECT_EQ(at(0, 0), 33);
  // The pass overwrites the global usage and does not put the old value back, so 3 ends as 1.
  mana_usage = 3;
  add_terrain_detail(bx, by);
  EXPECT_EQ(mana_usage, 1) << "the webs of the pass are made as by a spell of usage 1";
}

// One draw per square along the first row: 0 gives water, 1 gives tile 0, 3 gives tile 98, and 2
// and 4 leave the swamp as it was.
TEST_F(Painting, SwampTurnsToWaterAndGroundExceptOnTheMainWorldMap) {
  paint(61, {0, 1, 2, 3, 4});
  EXPECT_EQ(at(0, 0), tile_water);
  EXPECT_EQ(at(1, 0), 0);
  EXPECT_EQ(at(2, 0), 61);
  EXPECT_EQ(at(3, 0), 98);
  EXPECT_EQ(at(4, 0), 61);

  // On level 0 the swamp is left alone without a single draw, and the whole block stays 61.
  current_level = 0;
  long before = random_draw_count();
  paint(61, {});
  EXPECT_EQ(random_draw_count(), before);
  EXPECT_EQ(block_tiles(bx, by), std::set<int>{61});
}

// Block 9 would begin at square 54, one past the last square the cursor can reach. An unchanged
// draw count shows that the call returns before it draws anything.
TEST_F(Painting, BlocksOffTheFieldAreNotPainted) {
  long before = random_draw_count();
  paint_battle_terrain(9, 0, 33);
  paint_battle_terrain(0, -1, 33);
  EXPECT_EQ(random_draw_count(), before);
}

}  // namespace
