// Objects on battle squares and the corpse list.
#include "battle/battlefield_objects.h"

#include <gtest/gtest.h>

#include "base/mode_words.h"
#include "base/utilities.h"
#include "battle/battle_context_modes.h"
#include "battle/battle_grid.h"
#include "battle/support/battle_fixture.h"
#include "bodies/battle_creatures.h"
#include "levels/level_state.h"
#include "spells/spell_state.h"
#include "spells/spell_table.h"

namespace {

using battle_test::BattleTest;

// A plain battle with one member, on level 1 and with a mana usage of 1, from which the tests
// depart where they need to.
class Objects : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    battle_test::make_party(1);
    battle_test::start_plain_battle();
    mana_usage = 1;
    current_level = 1;
  }
  // Counts matching records in the whole table, not up to battlefield_object_count, and so also
  // shows a doubled object, which find_battlefield_object would not.
  static int objects_at(int x, int y, int type) {
    int n = 0;
    for (const BattlefieldObject &o : battlefield_objects) n += o.type == type && o.x == x && o.y == y;
    return n;
  }
};

// The rows share one field and run in order: the second web is refused only because the first row
// placed one, and the wall then goes beside it.
TEST_F(Objects, EachTypeTakesOnlyTheSquaresItMay) {
  battle_grid[battle_square_index(5, 5)] = tile_water;
  battle_test::put_creature(6, 6, side_enemy);
  struct Case {
    int x, y, type, level, added;
  };
  const Case cases[] = {
      {10, 10, object_web, 1, 1},         {10, 10, object_web, 1, 0},  // a second web on the square
      {10, 10, object_wall, 1, 1},                                     // a wall beside it
      {5, 5, object_web, 1, 0},           {5, 5, object_fire, 1, 0},   // not on water
      {5, 5, object_web, 115, 1},                                      // but on level 115
      {5, 5, object_poison_cloud, 1, 1},                               // clouds over water
      {6, 6, object_wall, 1, 0},          {6, 6, object_web, 1, 1},    // a wall not on a creature
      {-1, 3, object_poison_cloud, 1, 0}, {54, 3, object_poison_cloud, 1, 0},
      {3, 60, object_wall, 1, 0},         {-4, -4, object_flare, 1, 0},  // nothing off the field
  };
  for (const Case &k : cases) {
    current_level = k.level;
    // Compared before and after, since a square may already hold an object of the type. The second
    // row goes from 1 to 1 and so counts as 0 added.
    int before = objects_at(k.x, k.y, k.type);
    add_battlefield_object(k.x, k.y, k.type);
    EXPECT_EQ(objects_at(k.x, k.y, k.type) - before, k.added) << k.x << "," << k.y << " type " << k.type;
  }
}

TEST_F(Objects, AFullTableAddsNothingAndSearchesStopAtItsEnd) {
  // Fifty squares to a row, no square twice, so the rule against a second web refuses none of
  // them. Web i lies at (i % 50, i / 50) in record i, which is why (3, 0) below is record 3.
  for (int i = 0; i < battlefield_object_capacity; ++i) add_battlefield_object(i % 50, i / 50, object_web);
  EXPECT_EQ(battlefield_object_count, battlefield_object_capacity);
  add_battlefield_object(40, 40, object_wall);
  // The search of a full table for something it does not hold has to end with -1.
  EXPECT_EQ(find_battlefield_object(40, 40, object_wall), -1);
  EXPECT_EQ(battlefield_object_count, battlefield_object_capacity);
  // A freed record is used again while the count goes on rising.
  remove_web_at(3, 0);
  EXPECT_EQ(find_battlefield_object(3, 0, object_web), -1);
  add_battlefield_object(40, 40, object_wall);
  EXPECT_EQ(find_battlefield_object(40, 40, object_wall), 3);
  // Removing the web did not lower the count, so it is one above the capacity here although the
  // table has no more records than before. Do not read it as the number of objects present.
  EXPECT_EQ(battlefield_object_count, battlefield_object_capacity + 1);
  // Statues take a free record too, and -1 once none is left.
  int creature = battle_test::put_creature(41, 41, side_enemy);
  // Record 3 went to the wall, so the table is full again and the statue finds no place until the
  // web at (4, 0) is removed.
  EXPECT_EQ(place_statue(creature), -1);
  remove_web_at(4, 0);
  int statue = place_statue(creature);
  EXPECT_EQ(statue, 4);
  EXPECT_EQ(battlefield_objects[statue].type, object_statue);
  // The statue keeps the creature's picture cell, so it looks like the one it was made from.
  EXPECT_EQ(battlefield_objects[statue].statue_cell_x, battle_creatures[creature].sprite_cell_x);
  EXPECT_EQ(is_square_free(41, 41, 0), 0);
}

TEST_F(Objects, DurationsGrowWithTheManaUsageAndRunOutByRounds) {
  const int draws[] = {5, 9, 4};  // random(6) 5, random(10) 9, random(5) 4
  // Doubles the durations worked out below.
  mana_usage = 2;
  // The draws are taken in the order the objects are added, so the wall gets 5, the cloud 9 and
  // the flare 4. Moving an add call changes who gets which number.
  feed_random(draws, 3);
  add_battlefield_object(10, 10, object_wall);
  add_battlefield_object(11, 10, object_poison_cloud);
  add_battlefield_object(12, 10, object_flare);
  add_battlefield_object(13, 10, object_web);
  add_battlefield_object(14, 10, object_fire);
  feed_random(nullptr, 0);
  const BattlefieldObject &wall = battlefield_objects[find_battlefield_object(10, 10, object_wall)];
  // That makes 14 rounds for the wall, 38 for the cloud and 18 for the flare.
  EXPECT_EQ(wall.duration, (5 + 2) * 2);
  EXPECT_EQ(battlefield_objects[find_battlefield_object(11, 10, object_poison_cloud)].duration, (9 + 10) * 2);
  EXPECT_EQ(battlefield_objects[find_battlefield_object(12, 10, object_flare)].duration, (4 + 5) * 2);
  EXPECT_EQ(battlefield_objects[find_battlefield_object(13, 10, object_web)].strength, 60);

  // Exactly the wall's 14 rounds: it is gone on the last of them, not one later. The 30 more make
  // 44, past the 38 of the cloud.
  for (int round = 0; round < 14; ++round) age_battlefield_objects();
  EXPECT_EQ(find_battlefield_object(10, 10, object_wall), -1);
  EXPECT_NE(find_battlefield_object(11, 10, object_poison_cloud), -1);
  EXPECT_NE(find_battlefield_object(13, 10, object_web), -1);  // webs and fire never age
  for (int round = 0; round < 30; ++round) age_battlefield_objects();
  EXPECT_EQ(find_battlefield_object(11, 10, object_poison_cloud), -1);
  EXPECT_EQ(find_battlefield_object(12, 10, object_flare), -1);
  EXPECT_NE(find_battlefield_object(14, 10, object_fire), -1);
}

TEST_F(Objects, TerrainAreasCoverTheirSquares) {
  // Sea Of Flames puts fire on every free dry square of x - 3 .. x + 2.
  battle_grid[battle_square_index(20, 20)] = tile_water;
  battle_grid[battle_square_index(19, 21)] = battle_test::wall_tile;
  create_terrain_area(20, 20, SPELL_SEA_OF_FLAMES);
  int fires = 0;
  for (int x = 10; x < 30; ++x)
    for (int y = 10; y < 30; ++y) {
      // Around 20 the area runs from 17 to 22 both ways, 36 squares. The water at (20, 20) and the
      // wall at (19, 21) both lie inside it, hence 36 - 2.
      bool inside = x >= 17 && x <= 22 && y >= 17 && y <= 22;
      bool burns = find_battlefield_object(x, y, object_fire) != -1;
      fires += burns;
      if (!inside) EXPECT_FALSE(burns) << x << "," << y;
    }
  EXPECT_EQ(fires, 36 - 2);
  // Create Ice changes tiles, two squares in three, here those drawn 0 or 1.
  const int draws[] = {0, 1, 2, 2, 2, 2, 2, 2, 2};
  // The squares are drawn with y running fastest: (39, 39) gets 0, (39, 40) gets 1 and (39, 41)
  // gets 2, so the first two freeze and the third keeps its tile.
  feed_random(draws, 9);
  create_terrain_area(40, 40, SPELL_CREATE_ICE);
  feed_random(nullptr, 0);
  EXPECT_EQ(battle_tile_at(39, 39), tile_ice);
  EXPECT_EQ(battle_tile_at(39, 40), tile_ice);
  EXPECT_EQ(battle_tile_at(39, 41), 0);
  // A spore's cloud covers the wide area.
  context_mode = context_wide_area;
  const int always[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  feed_random(always, 50);
  // Here an object type is passed where the calls above pass a spell, and the context mode set
  // before it gives the size. The two corners checked are 3 squares from the centre each way, a 7
  // x 7 area.
  create_terrain_area(10, 40, object_poison_cloud);
  feed_random(nullptr, 0);
  // The mode is shared state that steers later calls, so it is put back as soon as the cloud is
  // made.
  context_mode = 0;
  EXPECT_NE(find_battlefield_object(7, 37, object_poison_cloud), -1);
  EXPECT_NE(find_battlefield_object(13, 43, object_poison_cloud), -1);
}

TEST_F(Objects, CorpsesFillTheFirstFreeEntriesUpToTheCap) {
  // Five more than the list can take; the count must stop at the capacity.
  for (int i = 0; i < corpse_capacity + 5; ++i) add_corpse(i % 50, i / 50);
  EXPECT_EQ(count_corpses(), corpse_capacity);
  // An entry is freed by clearing its used mark. The next corpse must land in this gap in the
  // middle, which its x of 44 shows.
  corpse_list[7].used = 0;
  add_corpse(44, 44);
  EXPECT_EQ(corpse_list[7].x, 44);
  clear_corpse_list();
  EXPECT_EQ(count_corpses(), 0);
}

}  // namespace
