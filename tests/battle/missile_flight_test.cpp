// Arrows, thrown weapons, the test flights, the Blizzard's fragments and
// breath: where they go, what stops them, what they leave and whom they hurt.
#include "battle/missile_flight.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "base/utilities.h"
#include "battle/battle_grid.h"
#include "battle/battle_run_state.h"
#include "battle/battle_screen.h"
#include "battle/battle_view.h"
#include "battle/battlefield_objects.h"
#include "battle/flight_recorder.h"
#include "battle/sight_light.h"
#include "battle/support/battle_fixture.h"
#include "battle/target_cursor.h"
#include "bestiary/creature_template.h"
#include "bodies/battle_creatures.h"
#include "characters/character.h"
#include "items/ground_items.h"
#include "items/item_operations.h"
#include "spells/spell_table.h"

namespace {

using battle_test::BattleTest;
using battle_test::flight_record;

// Gives the left or upper pixel edge of a square, so px(3) is 96 and the middle of that square is
// 112. The tests name flights by square this way and let animate_missile find the middles.
double px(int square) { return square * 32.0; }

// Every test starts with one party member on (5, 5) as the active creature and a flight recorder
// in place. The recorder's lists are what the tests read afterwards: one entry in missile_steps
// for each step drawn, one in flight_clips for each flight drawn.
class MissileFlight : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    battle_test::party_on_plain_field(1, 5, 5);
    battle_test::install_flight_recorder();
    active_creature = 0;
    seed_random(5);
  }
  // Writes the grid alone. A test that depends on sight has to call rebuild_sight_grid afterwards.
  static void set_tile(int x, int y, int tile) { battle_grid[battle_square_index(x, y)] = static_cast<uint16_t>(tile); }
  // The battlefield's items on a square, by true name.
  static std::vector<std::string> items_on(int x, int y) {
    std::vector<std::string> names;
    for (const Item &item : battle_ground_items)
      if (!is_empty_item(item) && item.x == x && item.y == y) names.push_back(item.name);
    return names;
  }
  static int items_lying() {
    int n = 0;
    for (const Item &item : battle_ground_items) n += !is_empty_item(item);
    return n;
  }
};

TEST_F(MissileFlight, AnArrowFliesThroughTheMiddleOfEverySquareOfItsColumnAndArrivesStrictlyInside) {
  EXPECT_EQ(animate_missile(px(3), px(3), px(3), px(10), flight_missile), 0);
  const auto &steps = flight_record().missile_steps;
  // From the middle of (3, 3) 5 pixels a step, until the head is past row 320.
  ASSERT_EQ(steps.size(), 42u);
  std::set<int> rows;
  // Step i puts the head at 112 + 5 x (i + 1), so the 42nd step reaches 112 + 210 = 322, the first
  // value above the target's edge at 320.
  for (size_t i = 0; i < steps.size(); ++i) {
    EXPECT_DOUBLE_EQ(steps[i].head_x, 3 * 32 + 16);
    EXPECT_DOUBLE_EQ(steps[i].head_y, 112 + 5.0 * (i + 1));
    // The first step is left out because only 5 pixels have been flown by then. From the second
    // on, the tail is 10 behind: head 122, tail 112, which is the starting point.
    if (i >= 1) EXPECT_DOUBLE_EQ(steps[i].head_y - steps[i].tail_y, 10) << "the streak reaches two steps back";
    rows.insert(static_cast<int>(steps[i].head_y) / 32);
  }
  EXPECT_EQ(rows, (std::set<int>{3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_DOUBLE_EQ(steps.back().head_y, 322);  // 317 would not be strictly inside yet
  EXPECT_EQ(flight_record().flight_clips, std::vector<int>{384});
  EXPECT_EQ(flight_record().ended, 1);
  EXPECT_GE(flight_record().screens, 1);
  EXPECT_EQ(flight_record().renewed, 0);
}

TEST_F(MissileFlight, TheCameraMovesOnceAFlightEvenWhenTheHeadNearsTheEdgeAgain) {
  battle_camera = {0, 24};
  // Near the bottom of the view the camera goes to the target, clamped at
  // the field's edge, which leaves the head near the top: no second move.
  EXPECT_EQ(animate_missile(px(3), px(30), px(3), px(53), flight_missile), 0);
  EXPECT_EQ(flight_record().renewed, 1);
  EXPECT_EQ(battle_camera.x, 0);
  EXPECT_EQ(battle_camera.y, camera_max_y);
}

TEST_F(MissileFlight, TheViewTakenAgainAfterTheCameraMovedShowsOnlyWhatTheViewerSees) {
  // A wall across the field hides the squares south of it from the member
  // at (5, 5); they come into view only when the camera follows the arrow.
  for (int x = 0; x < 20; ++x) set_tile(x, 20, battle_test::wall_tile);
  rebuild_sight_grid();
  battle_camera = {0, 24};
  // Being static, the variable can be written by the lambda without a capture. It also outlives
  // the test, so it is set to -1 below, lest a value from an earlier run pass for a fresh one.
  static int light_seen;
  light_seen = -1;
  // Samples the light at the moment the picture is renewed in mid-flight, which a look at the map
  // after animate_missile returns could not prove.
  battle_view.renew_flight_picture = [] { light_seen = light_at(battle_light_map, 15, 50); };
  draw_battle_screen();
  // Has to hold before the flight, otherwise the dark square found later would say nothing about
  // the renewal.
  ASSERT_EQ(light_at(battle_light_map, 15, 50), light_bright) << "out of view, not yet cut by sight";
  EXPECT_EQ(animate_missile(px(3), px(30), px(3), px(53), flight_missile), 0);
  EXPECT_EQ(light_seen, light_none);
}

TEST_F(MissileFlight, WhatStopsAFlightAndWhereAProbeRecordsIt) {
  struct Case {
    const char *what;
    int kind;
    int obstacle;  // 0 none, 1 a wall tile, else an object type
    int result;
    bool probe_square_kept;
  };
  // The obstacle stands on (5, 9), between the start on (5, 5) and the target on (5, 12). A result
  // of -1 means stopped and 0 means arrived; webs and creatures on the way do not stop a missile.
  const Case cases[] = {
      {"a wall tile", flight_missile, 1, -1, false},
      {"a wall object", flight_missile, object_wall, -1, false},
      {"a web", flight_missile, object_web, 0, false},
      {"a creature", flight_missile, -1, 0, false},
      {"a probe at a wall object", flight_path_probe, object_wall, -1, false},
      {"a probe that arrives", flight_path_probe, 0, 0, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs a fresh field, as the wall or object of the case before would still block
    // column 5. That also takes the party member away, so it is put back.
    battle_test::start_plain_battle();
    battle_test::put_party_body(0, 5, 5);
    if (c.obstacle == 1) set_tile(5, 9, battle_test::wall_tile);
    // The value -1 asks for a creature. Object types have to be above 1 to be placed by the line
    // below, since 0, 1 and -1 are taken.
    if (c.obstacle == -1) battle_test::put_creature(5, 9, side_enemy);
    if (c.obstacle > 1) add_battlefield_object(5, 9, c.obstacle);
    // 77 matches neither coordinate of the obstacle. If it is still there afterwards, the probe
    // arrived without writing a stopping square.
    path_stop_x = path_stop_y = 77;
    EXPECT_EQ(animate_missile(px(5), px(5), px(5), px(12), c.kind), c.result);
    if (c.kind == flight_path_probe) {
      EXPECT_EQ(path_stop_x, c.probe_square_kept ? 77 : 5);
      EXPECT_EQ(path_stop_y, c.probe_square_kept ? 77 : 9);
    }
  }
}

TEST_F(MissileFlight, TheLineOfFireTestsDarknessByWhoAims) {
  struct Case {
    const char *who;
    bool enemy;
    int kind;
    int quick;
    bool dark_on_enemy_map, dark_on_party_map;
    int result;
  };
  // An enemy is tested against the enemy map and a party member in quick combat against the
  // party's map. A member led by the player and the ball lightning are not held back by darkness
  // at all. The second case darkens the wrong map on purpose, to show that the enemy does not look
  // at it.
  const Case cases[] = {
      {"an enemy in its dark", true, 20, 0, true, false, -1},
      {"an enemy where only the party's map is dark", true, 20, 0, false, true, 0},
      {"a ball lightning in the dark", true, kind_ball_lightning, 0, true, false, 0},
      {"a party member in quick combat", false, 0, 1, false, true, -1},
      {"a party member played by the player", false, 0, 0, true, true, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.who);
    // Both maps are filled anew for each case, or the dark square of the one before would carry
    // over.
    std::memset(battle_light_map, light_bright, sizeof battle_light_map);
    std::memset(enemy_light_map, light_bright, sizeof enemy_light_map);
    // The maps are stored row by row, so this is column 5 of row 8, a square on the line from (5,
    // 5) to (5, 12).
    if (c.dark_on_enemy_map) enemy_light_map[8 * light_map_side + 5] = light_none;
    if (c.dark_on_party_map) battle_light_map[8 * light_map_side + 5] = light_none;
    quick_combat = c.quick;
    active_creature = c.enemy ? battle_test::put_creature(5, 5, side_enemy, c.kind) : 0;
    EXPECT_EQ(animate_missile(px(5), px(5), px(5), px(12), flight_line_test), c.result);
    // Takes this case's enemy out of play before the next case puts another creature on the same
    // square.
    if (c.enemy) battle_creatures[active_creature].dead = 1;
  }
  EXPECT_TRUE(flight_record().missile_steps.empty()) << "test flights draw nothing";
  EXPECT_TRUE(flight_record().flight_clips.empty());
}

TEST_F(MissileFlight, AFlightAimedOffTheFieldStopsAtItsEdge) {
  // (56, 5) lies in the stored grid, but off the field.
  EXPECT_EQ(animate_missile(px(50), px(5), px(56), px(5), flight_path_probe), -1);
  // Columns run from 0 to battle_field_side - 1, so the recorded square is the first one past the
  // edge and not the last one on the field.
  EXPECT_EQ(path_stop_x, battle_field_side);
  EXPECT_EQ(path_stop_y, 5);
  // A rippled creature's square, far outside the grid.
  EXPECT_EQ(animate_missile(px(2), px(2), px(-100), px(-100), flight_line_test), -1);
}

// The two hands hold different weapons, so the name of an item on the ground tells which hand it
// came from.
class ThrownWeapon : public MissileFlight {
 protected:
  void SetUp() override {
    MissileFlight::SetUp();
    characters[0].worn[WORN_RIGHT_HAND] = make_item("Dagger", "Dagger", 0);
    characters[0].worn[WORN_LEFT_HAND] = make_item("Hand axe", "Hand axe", 0);
    returning_throw = 0;
    thrown_item_slot = 0;
  }
};

TEST_F(ThrownWeapon, AWeaponStoppedByAWallLiesBeforeItAndLeavesTheHandThatThrewIt) {
  set_tile(5, 9, battle_test::wall_tile);
  for (int hand : {0, 1}) {
    SCOPED_TRACE(hand);
    // The dagger of the first pass would otherwise still lie on (5, 8) and spoil the comparison
    // for the axe.
    for (Item &item : battle_ground_items) clear_item(item);
    thrown_item_slot = hand;
    const char *name = hand == 0 ? "Dagger" : "Hand axe";
    EXPECT_EQ(animate_missile(px(5), px(5), px(5), px(12), flight_thrown_weapon), -1);
    // The wall is on (5, 9) and the weapon flies down the column, so it drops on the last square
    // it passed before the wall.
    EXPECT_EQ(items_on(5, 8), std::vector<std::string>{name});
    EXPECT_TRUE(is_empty_item(*characters[0].hand_slot(hand)));
  }
}

TEST_F(ThrownWeapon, AThrowStoppedInItsFirstSquareLiesOnTheThrowersSquare) {
  // The wall stands on the thrower's own square, so there is no square before it on the path and
  // the start has to serve as the landing place.
  set_tile(5, 5, battle_test::wall_tile);
  EXPECT_EQ(animate_missile(px(5), px(5), px(5), px(12), flight_thrown_weapon), -1);
  EXPECT_EQ(items_on(5, 5), std::vector<std::string>{"Dagger"});
  EXPECT_EQ(items_lying(), 1);
}

TEST_F(ThrownWeapon, AReturningWeaponStoppedOnItsWayFliesBackOnceAndStaysInTheHand) {
  set_tile(5, 9, battle_test::wall_tile);
  returning_throw = 1;
  // The result still tells that the way out was blocked, even though the weapon comes home.
  EXPECT_EQ(animate_missile(px(5), px(5), px(5), px(12), flight_thrown_weapon), -1);
  EXPECT_EQ(flight_record().flight_clips.size(), 2u) << "out and back";
  const battle_test::MissileStep &home = flight_record().missile_steps.back();
  EXPECT_EQ(static_cast<int>(home.head_y) / 32, 5) << "the way back ends on the thrower";
  EXPECT_EQ(items_lying(), 0);
  EXPECT_STREQ(characters[0].worn[WORN_RIGHT_HAND].name, "Dagger");
  EXPECT_EQ(returning_throw, 1) << "left as the throw command set it";
}

TEST_F(ThrownWeapon, AWayBackThatIsItselfStoppedEndsThereWithTheWeaponInTheHand) {
  // The throw command's flight back from the target, blocked on the way.
  add_battlefield_object(5, 9, object_wall);
  returning_throw = 1;
  // The flight ends on the thrower's own square, which makes it a way back. It must not turn round
  // once more when the wall on row 9 stops it, or the weapon would bounce to and fro.
  EXPECT_EQ(animate_missile(px(5), px(12), px(5), px(5), flight_thrown_weapon), -1);
  EXPECT_EQ(flight_record().flight_clips.size(), 1u) << "no further flight";
  EXPECT_EQ(items_lying(), 0);
  EXPECT_STREQ(characters[0].worn[WORN_RIGHT_HAND].name, "Dagger");
}

TEST_F(ThrownWeapon, AWeaponThatArrivesIsLeftToTheThrowCommand) {
  // On arrival the flight neither drops the item nor empties the hand. The caller settles where
  // the weapon ends up, and if the flight did so as well the weapon would be handled twice.
  EXPECT_EQ(animate_missile(px(5), px(5), px(5), px(12), flight_thrown_weapon), 0);
  EXPECT_EQ(items_lying(), 0);
  EXPECT_STREQ(characters[0].worn[WORN_RIGHT_HAND].name, "Dagger");
}

// ---- the Blizzard's fragments ----

class Shrapnel : public MissileFlight {
 protected:
  // The active creature stands on (40, 40), well away from the bursts, so fragments do not strike
  // it.
  void SetUp() override {
    MissileFlight::SetUp();
    active_creature = battle_test::put_creature(40, 40, side_enemy);
  }
  // Every draw 0: 40 fragments, each aimed at the burst square itself.
  static void feed_zeros() {
    // The vector is static so that the pointer handed to feed_random stays valid after this
    // function has returned.
    static const std::vector<int> zeros(4000, 0);
    feed_random(zeros.data(), static_cast<int>(zeros.size()));
  }
};

TEST_F(Shrapnel, ABurstMakesFortyToFortyFourFragments) {
  // 0 and 4 are the two ends of the first draw, which is added to 40.
  for (int draw : {0, 4}) {
    // The recorder keeps its entries from burst to burst, so without this the second pass would
    // read the first count again.
    flight_record().shrapnel_counts.clear();
    const int first[1] = {draw};
    feed_random(first, 1);
    animate_shrapnel(20, 20);
    ASSERT_FALSE(flight_record().shrapnel_counts.empty());
    EXPECT_EQ(flight_record().shrapnel_counts.front(), 40 + draw);
  }
  feed_random(nullptr, 0);
}

TEST_F(Shrapnel, EveryFragmentLandingOnACreatureHurtsItSoOneCreatureIsHurtManyTimes) {
  // With 100000 hit points the creature outlives every hit, and the loss can be read off in full:
  // 40 x 150 = 6000 leaves 94000.
  int target = battle_test::put_creature(20, 20, side_party_ally, 20, 100000);
  feed_zeros();
  animate_shrapnel(20, 20);
  // Ends the feed, so that left-over values cannot steer draws made later.
  feed_random(nullptr, 0);
  // Aimed at their own square, all forty land at once: one frame, forty
  // hits of the Blizzard's least damage (150).
  EXPECT_EQ(flight_record().shrapnel_flying, std::vector<int>{40});
  EXPECT_EQ(battle_creatures[target].hit_points, 100000 - 40 * 150);
}

TEST_F(Shrapnel, FragmentsFlyingOffTheFieldAreSpentAtItsEdge) {
  // A burst in the corner; the fragments aimed up and left leave the field.
  int bystander = battle_test::put_creature(2, 2, side_party_ally, 20, 100000);
  // The first draw of 0 gives 40 fragments. A pair follows for each, a direction and then a
  // distance in squares: 225 points up and left, 0 would point right.
  std::vector<int> draws = {0};
  for (int i = 0; i < 40; ++i) {
    draws.push_back(225);  // up and to the left
    draws.push_back(3);
  }
  feed_random(draws.data(), static_cast<int>(draws.size()));
  animate_shrapnel(0, 0);
  feed_random(nullptr, 0);
  ASSERT_FALSE(flight_record().shrapnel_flying.empty());
  // There is one entry for each frame, so this bounds how long fragments past the edge may be kept
  // flying.
  EXPECT_LT(flight_record().shrapnel_flying.size(), 40u);
  EXPECT_EQ(battle_creatures[bystander].hit_points, 100000);
}

TEST_F(Shrapnel, AFragmentStoppedByAWallDoesNotReachItsTarget) {
  // Aimed three squares right; the wall on the next square stops them all.
  int behind = battle_test::put_creature(23, 20, side_party_ally, 20, 100000);
  // The fragments start on (20, 20) and aim at (23, 20), where the creature stands. The wall on
  // column 21 is the only thing between them.
  set_tile(21, 20, battle_test::wall_tile);
  std::vector<int> draws = {0};
  for (int i = 0; i < 40; ++i) {
    draws.push_back(0);
    draws.push_back(3);
  }
  feed_random(draws.data(), static_cast<int>(draws.size()));
  animate_shrapnel(20, 20);
  feed_random(nullptr, 0);
  EXPECT_EQ(battle_creatures[behind].hit_points, 100000);
}

// ---- breath ----

class Breath : public MissileFlight {
 protected:
  void SetUp() override {
    MissileFlight::SetUp();
    // Being two squares wide, the dragon covers (5, 5) and (6, 5). Its hit points are high enough
    // to show the smallest loss, should its own breath touch it.
    dragon = battle_test::put_creature(5, 5, side_enemy, 257, 100000);  // two squares wide
    active_creature = dragon;
  }
  int dragon = -1;
};

TEST_F(Breath, TheDragonsBreathHurtsEveryCreatureItEntersButTheDragon) {
  // This creature is on the dragon's own side and stands in column 6, which the breath goes down
  // on its way to the target.
  int ally = battle_test::put_creature(6, 8, side_enemy, 20, 100000);
  int target = battle_test::put_creature(6, 12, side_party_ally, 20, 100000);
  animate_projectile(5, 5, 6, 12, breath_green_dragon);
  EXPECT_LT(battle_creatures[ally].hit_points, 100000) << "its own side is not spared";
  EXPECT_LT(battle_creatures[target].hit_points, 100000);
  EXPECT_EQ(battle_creatures[dragon].hit_points, 100000);
  // From the top edge where its two columns meet, down column 6.
  EXPECT_EQ(flight_record().breath_squares.front().x, 6);
  EXPECT_EQ(flight_record().breath_squares.back().y, 12);
}

TEST_F(Breath, WallsStatuesAndPrisonsEndTheBreathWebsDoNot) {
  struct Case {
    int object;
    bool beyond_hurt;
    bool on_it_hurt;
  };
  // The object stands on (6, 9) and the creature beyond it on (6, 11). A prison lets the breath
  // into its own square, so the prisoner is hurt, but lets it go no further. A web does not hinder
  // it.
  const Case cases[] = {
      {object_wall, false, false},
      {object_statue, false, false},
      {object_prison, false, true},
      {object_web, true, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.object);
    battle_test::start_plain_battle();
    battle_test::put_party_body(0, 30, 30);
    dragon = battle_test::put_creature(5, 5, side_enemy, 257, 100000);
    active_creature = dragon;
    int beyond = battle_test::put_creature(6, 11, side_party_ally, 20, 100000);
    // Only the prison case puts a creature on the object's square. For the others this stays -1
    // and on_it_hurt is not compared.
    int on_it = -1;
    if (c.object == object_prison) {
      // A prison stands on its prisoner.
      on_it = battle_test::put_creature(6, 9, side_party_ally, 20, 100000);
    }
    add_battlefield_object(6, 9, c.object);
    animate_projectile(5, 5, 6, 12, breath_hellsnake);
    EXPECT_EQ(battle_creatures[beyond].hit_points < 100000, c.beyond_hurt);
    if (on_it != -1) EXPECT_EQ(battle_creatures[on_it].hit_points < 100000, c.on_it_hurt);
  }
}

}  // namespace
