// The battlefield builders: which terrain each block of 6 x 6 squares gets
// from the level cell behind it, the open field of the world maps, the
// rough wall edges of dungeons and the arena.
#include <gtest/gtest.h>

#include "base/utilities.h"
#include "battle/battlefield_generation.h"
#include "battle/sight_light.h"
#include "battlefield_fixture.h"
#include "characters/party_position.h"
#include "map_turn/game_clock.h"

namespace {

using namespace battle_test;

// Numbered right after the four plain tiles. It stands for itself in battle, so a block that still
// shows 1204 was left as a door by the builder.
constexpr int door = 1204;

// A level filled with explored plain_c, with the party at (50, 50). The field is 9 x 9 blocks and
// block (4, 4) is the party's cell, so block (bx, by) shows cell (party_x - 4 + bx, party_y - 4 +
// by).
class Generation : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    make_plain_tiles();
    make_tile(door, door, 0, BLOCK_DOOR_OPEN);
    fill_level(plain_c);
    current_level = 1;
    party_x = party_y = 50;
    // Noon, so that a dark field in a test comes from the level and not from the hour.
    game_clock.hour = 12;
  }
  // The offset counts from where the party stands at the moment of the call, so move the party
  // first. Cell (dx, dy) appears as block (4 + dx, 4 + dy).
  void put_cell(int dx, int dy, int tile) { level_map[cell_index(party_x + dx, party_y + dy)] = tile; }
};

TEST_F(Generation, BlocksForCellsOffTheLevelAreOutsideAndCellsOffTheMapUnseen) {
  // Block bx shows cell bx - 2 here, so blocks 0 and 1 stand for cells -2 and -1 and block 2 for
  // cell 0.
  party_x = 2;
  generate_battle_map();
  for (int bx = 0; bx < 9; ++bx) {
    SCOPED_TRACE(bx);
    EXPECT_EQ(block_tiles(bx, 4), std::set<int>{bx < 2 ? tile_outside_level : plain_c});
    EXPECT_EQ(battle_visible_cells[bx * 9 + 4], bx < 2 ? 0u : 1u);
  }
  // Cell 96 is stored (and was seen) but is not played; 97 is off the map.
  party_x = 93;
  generate_battle_map();
  // With the party at 93, block 7 is cell 93 - 4 + 7 = 96 and block 8 is cell 97. Both are painted
  // as outside, but only 96 keeps its seen mark.
  EXPECT_EQ(block_tiles(7, 4), std::set<int>{tile_outside_level});
  EXPECT_EQ(battle_visible_cells[7 * 9 + 4], 1u);
  EXPECT_EQ(block_tiles(8, 4), std::set<int>{tile_outside_level});
  EXPECT_EQ(battle_visible_cells[8 * 9 + 4], 0u);
}

// The rows fix the order of the rules: an equal pair left and right wins first, then an equal pair
// above and below, then an open pair above and below, then an open pair left and right. An unequal
// pair gives the tile on its left or upper side, and a wall on either side spoils the pair.
TEST_F(Generation, ADoorwayTakesTheGroundItLeadsBetween) {
  struct Case {
    const char *name;
    int left, right, up, down, expected;
  } cases[] = {
      {"same open tiles left and right", plain_a, plain_a, plain_b, plain_b, plain_a},
      {"same open tiles above and below", plain_a, plain_c, plain_b, plain_b, plain_b},
      {"open above and below", plain_a, plain_c, plain_b, plain_c, plain_b},
      {"open left and right", plain_a, plain_c, plain_wall, plain_b, plain_a},
      {"no open pair", plain_wall, plain_a, plain_wall, plain_b, door},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // All five cells are written for each row, so nothing of the row before is left in the cross.
    put_cell(0, 0, door);
    put_cell(-1, 0, c.left);
    put_cell(1, 0, c.right);
    put_cell(0, -1, c.up);
    put_cell(0, 1, c.down);
    generate_battle_map();
    EXPECT_EQ(block_tiles(4, 4), std::set<int>{c.expected});
  }
}

TEST_F(Generation, TheSewersAndTheSlugCaveHaveWaterOfTheirOwn) {
  // The hill is drawn as battle tile 33 and the river as water, so the two can be told apart in
  // the finished block.
  constexpr int hill = 1205, river = 1206;
  make_tile(hill, 33);
  make_tile(river, tile_water);
  current_level = 69;
  // On this level a cell between two river cells turns to water itself, whether they lie above and
  // below or left and right.
  put_cell(0, 0, hill);
  put_cell(0, -1, river);
  put_cell(0, 1, river);
  generate_battle_map();
  EXPECT_EQ(block_tiles(4, 4), std::set<int>{tile_water});
  put_cell(0, 1, plain_a);
  put_cell(-1, 0, river);
  put_cell(1, 0, river);
  generate_battle_map();
  EXPECT_EQ(block_tiles(4, 4), std::set<int>{tile_water});
  put_cell(1, 0, plain_a);
  generate_battle_map();
  // With river only above and on the left there is no opposite pair left, so the block goes back
  // to its own ground, which mixes 33 and 1425. Both must turn up among its 36 squares.
  EXPECT_EQ(block_tiles(4, 4), (std::set<int>{33, 1425}));

  current_level = 49;
  // The cell here still holds plain_c, so the water comes from the level and the position and not
  // from the tile.
  party_x = 77;
  party_y = 36;
  generate_battle_map();
  EXPECT_EQ(block_tiles(4, 4), std::set<int>{tile_water});
}

TEST_F(Generation, AWorldMapFieldIsTheGroundUnderTheParty) {
  struct Case {
    int level, tile;
    // The ground tiles that may appear. The test accepts any mix of them, so a rare variant that
    // is not drawn is no failure, but a tile outside the set is.
    std::set<int> allowed;
  } cases[] = {
      {0, 0, {0, 1426, 176}},
      {0, 62, {33, 1425, 101}},
      {0, 1060, {0, 1426, 176}},
      {32, 1060, {995}},
      {32, 130, {995, 898, 175, 996}},
      {33, 1060, {609}},
      {0, 688, {609, 688}},
      {0, 993, {997, 177}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " tile " << c.tile);
    current_level = c.level;
    // The cells are filled as unexplored, yet the blocks must all come out visible: an open field
    // does not take its sight from the explored cells.
    fill_level(c.tile, 0);
    generate_battle_map();
    std::set<int> seen;
    for (int x = 0; x < battle_field_side; ++x)
      for (int y = 0; y < battle_field_side; ++y) seen.insert(square_tile(x, y));
    for (int tile : seen) EXPECT_TRUE(c.allowed.count(tile)) << tile;
    for (uint32_t block : battle_visible_cells) EXPECT_EQ(block, 1u);
  }
}

TEST_F(Generation, ANarrowPassCrossesWaterOnABridgeWithRails) {
  current_level = 0;
  // Tile 15 makes a pass running along x: land at both ends, water above and below the middle, and
  // tile 69 as the bridge floor.
  fill_level(15, 0);
  generate_battle_map();
  EXPECT_TRUE((std::set<int>{33, 1425}).count(square_tile(10, 26)));
  EXPECT_TRUE((std::set<int>{33, 1425}).count(square_tile(45, 26)));
  EXPECT_EQ(square_tile(26, 10), tile_water);
  EXPECT_EQ(square_tile(26, 45), tile_water);
  EXPECT_EQ(square_tile(26, 26), 69);
  // The party's block covers squares 24 to 29. The rails lie one square outside it, at y = 23 and
  // y = 30, and run from x = 23 to 30, so 22 and 31 must be free of them.
  for (int x = 23; x <= 30; ++x) {
    EXPECT_EQ(square_tile(x, 23), 67) << x;
    EXPECT_EQ(square_tile(x, 30), 67) << x;
  }
  EXPECT_NE(square_tile(22, 23), 67);
  EXPECT_NE(square_tile(31, 30), 67);
}

TEST_F(Generation, DungeonWallsGetRoughEdgesFromTheirNeighbours) {
  current_level = 2;  // a dungeon level
  make_tile(32, 32);
  make_tile(0, 0);
  put_cell(0, 0, 32);
  put_cell(-1, 0, 0);      // edge code 0: the bush edge becomes 345
  put_cell(1, 0, plain_wall);  // no edge code: this side stays clean
  put_cell(0, -1, plain_wall);
  put_cell(0, 1, plain_wall);
  // Tiles seen on the outer columns of the party's block, x = 24 and x = 29, gathered over six
  // seeds because the roughening is random and one field might not show every variant.
  std::set<int> left_edge, right_edge;
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    seed_random(seed);
    generate_battle_map();
    for (int y = 24; y < 30; ++y) {
      left_edge.insert(square_tile(24, y));
      right_edge.insert(square_tile(29, y));
    }
  }
  for (int tile : left_edge) EXPECT_TRUE((std::set<int>{0, 345, 32, 1424}).count(tile)) << tile;
  EXPECT_TRUE(left_edge.count(0) && left_edge.count(345));
  // The clean side shows what the block's own ground looks like, 32 mixed with 1424, so 0 and 345
  // on the left can only come from the neighbour.
  EXPECT_EQ(right_edge, (std::set<int>{32, 1424}));
}

// The code depends on the level as well as the tile: 14 has none on level 2 but gives 14 on level
// 81. Tile 1205 gets 33 through its battle tile, while plain_a, which stands for itself, has no
// code and gives -1.
TEST_F(Generation, EdgeCodesOfLevelCells) {
  struct Case {
    int level, tile, expected;
  } cases[] = {
      {2, door, -1}, {2, 613, 33}, {2, 899, 33}, {2, 808, 808}, {2, 1426, 0},
      {2, 162, 0},   {2, 14, -1},  {81, 14, 14}, {2, 1205, 33}, {2, plain_a, -1},
  };
  make_tile(1205, 33);
  for (const Case &c : cases) {
    current_level = c.level;
    put_cell(0, 0, c.tile);
    EXPECT_EQ(battle_terrain_of_tile(party_x, party_y), c.expected) << c.tile << " on level " << c.level;
  }
  // Cells off the map have no code. Coordinate 97 is the first one past the edge, as in the first
  // test.
  EXPECT_EQ(battle_terrain_of_tile(-1, 5), -1);
  EXPECT_EQ(battle_terrain_of_tile(5, 97), -1);
}

TEST_F(Generation, TheArenaIsAYardRingedByFencesAndKeepsTheLight) {
  // Set to a value the builder would be unlikely to leave by chance, to show that it does not
  // touch the light.
  battle_light_level = battle_half_light;
  generate_enclosed_battle_map();
  EXPECT_EQ(battle_light_level, battle_half_light);
  // The yard is the middle 12 squares, 21 to 32. The fence tile follows on both sides, from 12 to
  // 20 and from 33 to 41, and beyond that is the outside.
  for (int k = 21; k <= 32; ++k) {
    EXPECT_EQ(square_tile(k, 26), 33) << k;
    EXPECT_EQ(square_tile(26, k), 33) << k;
  }
  for (int k : {12, 17, 18, 20, 33, 35, 36, 41}) {
    EXPECT_EQ(square_tile(k, 26), 67) << k;
    EXPECT_EQ(square_tile(26, k), 67) << k;
  }
  for (int k : {0, 11, 42, 53}) EXPECT_EQ(square_tile(k, 26), tile_outside_level) << k;
  for (uint32_t block : battle_visible_cells) EXPECT_EQ(block, 1u);
}

TEST_F(Generation, ALevelFieldTakesTheLightOfThePartysCell) {
  current_level = 2;  // a dark dungeon
  // Starts lit so that the change to dark must come from the builder. The second field then has to
  // turn it back.
  battle_light_level = battle_lit;
  generate_battle_map();
  EXPECT_EQ(battle_light_level, battle_dark);
  current_level = 24;  // always lit
  generate_battle_map();
  EXPECT_EQ(battle_light_level, battle_lit);
}

}  // namespace
