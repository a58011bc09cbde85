// Remains and blood on the two layers of the battlefield picture, and the
// blood a wound leaves on a creature's own pictures.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/remains.h"
#include "battle_view_fixture.h"
#include "bestiary/creature_template.h"
#include "characters/character.h"

namespace {

using namespace battle_test;

// Lets bodies bleed, break and splash onto the decal and background bitmaps, then judges the
// result by counting pixels by colour and by distance. Most tests put the body on square (20, 20),
// whose centre is pixel (656, 656), and marks scans the layer around that point. The layers keep
// what was painted on them, so clear_layers has to run between cases that share a test. Colour 0
// stands for an unpainted pixel throughout.
constexpr int cx = 20 * 32 + 16, cy = 20 * 32 + 16;  // the middle of square (20, 20)

class Remains : public BattleViewTest {
 protected:
  // count takes in every painted pixel, those of outside_colours too, so the pixels within the
  // wanted range are the difference of the two.
  struct Marks {
    int count = 0, outside_colours = 0;
    double farthest = 0;
  };
  // The painted pixels of a layer around (cx, cy), and how many fall outside [low, high].
  static Marks marks(BITMAP *layer, int low, int high) {
    // The window runs 40 pixels each way, 616 to 696, wider than the largest pool radius of 24, so
    // drops thrown somewhat too far are still noticed.
    Marks m;
    for (int y = cy - 40; y <= cy + 40; ++y)
      for (int x = cx - 40; x <= cx + 40; ++x) {
        int c = getpixel(layer, x, y);
        if (c == 0) continue;
        ++m.count;
        m.outside_colours += c < low || c > high;
        m.farthest = std::max(m.farthest, std::hypot(x - cx, y - cy));
      }
    return m;
  }
  void clear_layers() {
    clear_to_color(battle_decal_layer, 0);
    clear_to_color(battle_background, 0);
  }
};

// The flag codes choose the colour range, and LIB lowers the reach from 24 to 20 with or without a
// colour code beside it.
TEST_F(Remains, APoolInTheColourOfTheBlood) {
  struct Case {
    const char *codes;
    int low, high;
    double reach;
  } cases[] = {{"", 32, 39, 24}, {"GBC", 107, 111, 24}, {"BBC", 144, 147, 24}, {"PBC", 182, 185, 24},
               {"YBC", 74, 77, 24}, {"VBC", 44, 47, 24}, {"GBC,LIB", 107, 111, 20}, {"LIB", 32, 39, 20}};
  // Each keeps the count of the last case with its reach, VBC for 24 and plain LIB for 20.
  int full_pool = 0, little_pool = 0;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.codes);
    clear_layers();
    int body = put_creature(20, 20, side_enemy, 20, -1, c.codes);
    leave_remains(body);
    Marks m = marks(battle_decal_layer, c.low, c.high);
    EXPECT_GT(m.count, 100);
    EXPECT_EQ(m.outside_colours, 0);
    // Cutting both coordinates to whole pixels can shift a drop by up to the square root of 2,
    // about 1.41, hence the allowance of 1.5.
    EXPECT_LT(m.farthest, c.reach + 1.5) << "a drop lies below the radius, truncated to its pixel";
    (c.reach == 24 ? full_pool : little_pool) = m.count;
  }
  EXPECT_LT(little_pool, full_pool) << "LIB leaves 160 + 100 drops instead of 220 + 140";
}

// The cause lies in the material, the race or an effect, one per case. Only red is looked for,
// since such a body may leave other marks on the layer.
TEST_F(Remains, WhoLeavesNoPool) {
  struct Case {
    const char *name;
    int member_race;  // -1: a monster
    int material, slot;
  } cases[] = {{"a bloodless kind", -1, -1, 0},   {"a kind of sparks", -1, 64, 0},
               {"a kind that falls apart", -1, -4, 0}, {"a golem member", RACE_GOLEM, 0, 0},
               {"frozen solid", -1, 0, STATUS_FROZEN_SOLID}, {"petrified", -1, 0, STATUS_PETRIFIED}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    clear_layers();
    int body;
    if (c.member_race >= 0) {
      characters[0].race = c.member_race;
      body = put_party_body(0, 20, 20);
    } else {
      body = put_creature(20, 20, side_enemy, 20);
      // The material belongs to the kind, not to the body, so it is set on template 20 before the
      // remains are made.
      creature_templates[20].Material = static_cast<int16_t>(c.material);
    }
    // Slot 0 means that the case sets no effect.
    if (c.slot) battle_creatures[body].effects[c.slot] = 1;
    leave_remains(body);
    Marks red = marks(battle_decal_layer, 32, 39);
    EXPECT_EQ(red.count - red.outside_colours, 0);
  }
  // The counterpart to the cases above: the same call and the same window do show a pool when
  // nothing forbids it.
  characters[0].race = RACE_HUMAN;
  clear_layers();
  leave_remains(put_party_body(0, 20, 20));
  EXPECT_GT(marks(battle_decal_layer, 32, 39).count, 100) << "any other member bleeds red";
}

// Stones may overlap, so their pixels are only bounded: at least one whole piece of 16 x 16 = 256,
// at most 13 pieces side by side, 3328.
TEST_F(Remains, AStatueBreaksIntoStonesAndABodyIntoPieces) {
  int statue = put_creature(20, 20, side_enemy);
  battle_creatures[statue].effects[STATUS_PETRIFIED] = 1;
  leave_remains(statue);
  Marks stones = marks(battle_decal_layer, stone_piece_colour, stone_piece_colour);
  EXPECT_GE(stones.count, 16 * 16);
  EXPECT_LE(stones.count, 13 * 16 * 16);
  EXPECT_EQ(stones.outside_colours, 0);

  clear_layers();
  int body = put_test_creature(20, 20, side_enemy);
  battle_creatures[body].effects[STATUS_PETRIFIED] = 0;
  creature_templates[20].Material = 96;  // no pool, so only the pieces are painted
  leave_remains(body);
  Marks pieces = marks(battle_decal_layer, creature_colour, creature_colour);
  EXPECT_GT(pieces.count, 200);
  EXPECT_EQ(pieces.outside_colours, 0);
}

// A wall column at x 19 and a water column at x 21 flank the body. The pool is sought on the decal
// layer and the spray on the background, so each is counted on its own layer.
TEST_F(Remains, DropsNeverLandOnWallsOrWater) {
  make_plain_tiles();
  for (int y = 19; y <= 21; ++y) {
    battle_grid[battle_square_index(19, y)] = plain_wall;
    battle_grid[battle_square_index(21, y)] = tile_water;
  }
  int body = put_creature(20, 20, side_enemy);
  leave_remains(body);
  spray_blood_around(body);
  // Counts the pixels in the spray's colours, 23 to 31, one colour at a time, because the
  // background also holds the terrain.
  auto spray = [](int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int c = 23; c <= 31; ++c) n += count_colour(battle_background, x0, y0, x1, y1, c);
    return n;
  };
  for (int x : {19, 21}) {
    SCOPED_TRACE(x == 19 ? "the wall" : "the water");
    // One column of three squares is 32 x 96 = 3072 pixels, and all of them must still be
    // unpainted.
    EXPECT_EQ(count_colour(battle_decal_layer, x * 32, 19 * 32, x * 32 + 31, 21 * 32 + 31, 0), 32 * 96);
    EXPECT_EQ(spray(x * 32, 19 * 32, x * 32 + 31, 21 * 32 + 31), 0);
  }
  EXPECT_GT(spray(19 * 32, 19 * 32, 22 * 32, 22 * 32), 20) << "the spray goes onto the terrain picture";
}

TEST_F(Remains, ASplashLandsOnlyOnTheObstacleHit) {
  make_plain_tiles();
  battle_grid[battle_square_index(20, 20)] = plain_wall;
  int body = put_creature(21, 20, side_enemy, 20, -1, "YBC");
  splatter_blood_at(body, 20, 20);
  Marks m = marks(battle_decal_layer, 67, 74);
  EXPECT_GT(m.count, 20);
  EXPECT_EQ(m.outside_colours, 0);
  // The square has 1024 pixels. If its blank ones and the marks of the wider window add up to
  // that, no mark lies outside the square.
  EXPECT_EQ(count_colour(battle_decal_layer, 20 * 32, 20 * 32, 20 * 32 + 31, 20 * 32 + 31, 0), 32 * 32 - m.count);

  clear_layers();
  splatter_blood_at(body, 22, 20);
  EXPECT_EQ(marks(battle_decal_layer, 0, 255).count, 0) << "a free square takes no splash";
  // With a wall here the square could take a splash, so a bare square now comes from the DNB code
  // alone.
  battle_grid[battle_square_index(22, 20)] = plain_wall;
  copy_text(battle_creatures[body].flag_codes, "DNB");
  splatter_blood_at(body, 22, 20);
  EXPECT_EQ(count_colour(battle_decal_layer, 22 * 32, 20 * 32, 22 * 32 + 31, 20 * 32 + 31, 0), 32 * 32);
}

// Five calls give between one and five pixels, as each leaves a single drop and drops may
// coincide. Water underfoot or no bleeding gives none.
TEST_F(Remains, ABleedingCreatureDropsBloodWhereItStands) {
  int body = put_creature(20, 20, side_enemy, 20, -1, "GBC");
  battle_creatures[body].bleeding = 3;
  for (int i = 0; i < 5; ++i) battle_view.drop_blood_from(body);
  Marks m = marks(battle_decal_layer, 107, 109);
  EXPECT_GE(m.count, 1);
  EXPECT_LE(m.count, 5);
  EXPECT_EQ(m.outside_colours, 0);
  EXPECT_LT(m.farthest, 10 + 1.5);

  clear_layers();
  battle_grid[battle_square_index(20, 20)] = tile_water;
  battle_view.drop_blood_from(body);
  battle_grid[battle_square_index(20, 20)] = 0;
  battle_creatures[body].bleeding = 0;
  battle_view.drop_blood_from(body);
  EXPECT_EQ(marks(battle_decal_layer, 0, 255).count, 0);

  battle_view.clear_square_marks(20, 20);
  // The fill covers more than the square, so the check can show that clearing takes pixels 640 to
  // 671 and leaves its neighbour 639.
  rectfill(battle_decal_layer, 600, 600, 700, 700, 9);
  battle_view.clear_square_marks(20, 20);
  EXPECT_EQ(count_colour(battle_decal_layer, 640, 640, 671, 671, 0), 32 * 32);
  EXPECT_EQ(getpixel(battle_decal_layer, 639, 640), 9);
}

// Blood replaces picture pixels and never transparent ones, so the number of empty pixels must not
// change. Drops may hit the same pixel, which makes 34 an upper limit.
TEST_F(Remains, WoundsBleedOnlyOnTheOpaquePixelsOfThePictures) {
  int body = put_test_creature(20, 20, side_enemy);
  BattleCreature &b = battle_creatures[body];
  BITMAP *standing = b.sprites[sprite_standing];
  auto empty = [&] { return count_colour(standing, 0, 0, 31, 31, 0); };
  const int empty_before = empty();
  battle_view.bleed_on_pictures(body, b.max_hit_points);  // over 90 %: 34 drops
  int red = 0;
  for (int c = 32; c <= 39; ++c) red += count_colour(standing, 0, 0, 31, 31, c);
  EXPECT_GT(red, 10);
  EXPECT_LE(red, 34);
  EXPECT_EQ(empty(), empty_before);

  // A creature without blood, without a maximum or without a picture gets none.
  const int painted = count_colour(standing, 0, 0, 31, 31, creature_colour);
  copy_text(b.flag_codes, "DNB");
  battle_view.bleed_on_pictures(body, b.max_hit_points);
  // The code that prevents blood is removed again, so that the maximum of 0 is the only obstacle
  // left.
  b.flag_codes[0] = '\0';
  b.max_hit_points = 0;
  battle_view.bleed_on_pictures(body, 10);
  EXPECT_EQ(count_colour(standing, 0, 0, 31, 31, creature_colour), painted);
  // The maximum is restored for the same reason: now only the blank picture can keep the blood
  // off.
  b.max_hit_points = 10;
  clear_to_color(standing, 0);
  battle_view.bleed_on_pictures(body, 10);
  EXPECT_EQ(empty(), 32 * 32);
}

}  // namespace
