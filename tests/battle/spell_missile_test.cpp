// Magic missiles and thrown things: the miss rule of darts and bolts, where
// each ends and what it does there, and a ball's explosion.
#include "battle/spell_missile.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/utilities.h"
#include "battle/battle_grid.h"
#include "battle/battle_run_state.h"
#include "battle/battlefield_objects.h"
#include "battle/flight_recorder.h"
#include "battle/support/battle_fixture.h"
#include "support/battle_views.h"
#include "bestiary/creature_kinds.h"
#include "bodies/battle_creatures.h"
#include "characters/backpack.h"
#include "characters/character.h"
#include "items/ground_items.h"
#include "items/item_operations.h"
#include "spells/spell_state.h"
#include "spells/spell_table.h"

namespace {

using battle_test::BattleTest;
using battle_test::flight_record;
using battle_test::message_shown;
using battle_test::put_creature;

// A square is 32 pixels wide, so px(5) is 160. The missile takes its start and its target in
// pixels, while the tests place creatures in squares.
double px(int square) { return square * 32.0; }

using Squares = std::vector<std::pair<int, int>>;
// Turns squares into pairs, which gtest can compare and print without an operator written for
// Square.
Squares squares(const std::vector<Square> &list) {
  Squares out;
  for (const Square &s : list) out.push_back({s.x, s.y});
  return out;
}

// Hit points far above what one blast or hit takes off, so a target lives through it and the least
// loss shows in hurt().
constexpr int plenty = 100000;

// The field, the recorder and the small helpers the missile tests share. A test puts its thrower
// with thrower_at, launches with animate_spell_missile, then reads the outcome from hurt() and
// from the flight record.
class SpellMissile : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    battle_test::party_on_plain_field(1, 30, 30);
    battle_test::install_flight_recorder();
    mana_usage = 1;
    // Draws that a test doesn't feed itself come from this seed, so they repeat from run to run.
    seed_random(11);
  }
  void TearDown() override {
    // Ends the feeding of draws that a test may have left on, so that the next test doesn't start
    // with them.
    feed_random(nullptr, 0);
    BattleTest::TearDown();
  }
  // A monster thrower on (x, y), the active creature.
  int thrower_at(int x, int y, int kind = 20) {
    active_creature = put_creature(x, y, side_enemy, kind, plenty);
    return active_creature;
  }
  // Holds for creatures put with exactly plenty hit points. One put with fewer would read as hurt
  // from the start.
  static bool hurt(int c) { return battle_creatures[c].hit_points < plenty; }
  static void set_tile(int x, int y, int tile) { battle_grid[battle_square_index(x, y)] = static_cast<uint16_t>(tile); }
  static int objects_of(int type) {
    int n = 0;
    for (const BattlefieldObject &o : battlefield_objects) n += o.type == type;
    return n;
  }
};

// The draw is measured against the distance: it misses when it is below the number of squares
// flown. Over 10 squares a 9 misses and a 10 hits; over 1 square a 0 misses and a 1 hits.
TEST_F(SpellMissile, DartsAndBoltsMissOneTimeInAHundredForEverySquareTheyFly) {
  struct Case {
    int kind;
    bool by_imp;
    int squares;
    int draw;
    const char *miss;  // null: it hits
  };
  const Case cases[] = {
      {SPELL_FIRE_DART, false, 10, 9, "The dart misses."},
      {SPELL_FIRE_DART, false, 10, 10, nullptr},
      {SPELL_COLD_DART, false, 1, 0, "The dart misses."},
      {SPELL_COLD_DART, false, 1, 1, nullptr},
      {SPELL_FIREBOLT, false, 10, 0, "The bolt misses."},
      {SPELL_SHOCK_BOLT, true, 10, 0, "The imp misses."},
      {SPELL_FIRE_DART, true, 10, 0, "The imp misses."},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " from " + std::to_string(c.squares));
    // The check below wants exactly one message, so each case starts a new record.
    battle_test::install_flight_recorder();
    // Kind 102 is the imp. It changes the words of the miss and not the rule, for its dart and its
    // bolt both read "The imp misses."
    thrower_at(5, 5, c.by_imp ? 102 : 20);
    int target = put_creature(5 + c.squares, 5, side_party_ally, 20, plenty);
    const int draws[1] = {c.draw};
    feed_random(draws, 1);
    // A miss returns 0 just as a hit does. The result tells whether the missile got to its target
    // square, not whether it did harm there.
    EXPECT_EQ(animate_spell_missile(c.kind, px(5), px(5), px(5 + c.squares), px(5)), 0);
    EXPECT_EQ(hurt(target), c.miss == nullptr);
    if (c.miss) EXPECT_EQ(battle_test::recorded_messages(), std::vector<std::string>{c.miss});
    // The field isn't rebuilt between cases, and each one puts its thrower on (5, 5) again.
    // Marking both bodies dead keeps them out of the next case's flight.
    battle_creatures[target].dead = battle_creatures[active_creature].dead = 1;
  }
}

// The ball flies down column 5 from row 5 towards row 12 and meets the obstacle in row 9. The
// creature on (6, 10) is one diagonal step from there and is hurt; the target on (5, 12) is three
// rows away and is not.
TEST_F(SpellMissile, ABallStoppedOnItsWayExplodesWhereItWasStopped) {
  for (bool object : {true, false}) {
    SCOPED_TRACE(object ? "a wall object" : "a wall tile");
    // A new battle for each pass, or the wall object of the first would still stand on (5, 9) when
    // the tile is tried.
    battle_test::start_plain_battle();
    battle_test::install_flight_recorder();
    thrower_at(5, 5);
    int beside_wall = put_creature(6, 10, side_party_ally, 20, plenty);
    int target = put_creature(5, 12, side_party_ally, 20, plenty);
    if (object) add_battlefield_object(5, 9, object_wall);
    else set_tile(5, 9, battle_test::wall_tile);
    EXPECT_EQ(animate_spell_missile(SPELL_FIREBALL, px(5), px(5), px(5), px(12)), -1);
    // The centre is the obstacle's own square, not the last free one before it.
    EXPECT_EQ(squares(flight_record().explosions), (Squares{{5, 9}}));
    EXPECT_TRUE(hurt(beside_wall));
    EXPECT_FALSE(hurt(target));
  }
}

// Nobody stands on the target square (5, 12), but a creature waits one square beyond it. The
// ball's area reaches that creature, while the dart acts on its target square alone and leaves it
// unhurt.
TEST_F(SpellMissile, ABallExplodesOnAnEmptySquareADartDoesNothingThere) {
  for (int kind : {SPELL_SHOCK_BALL, SPELL_SHOCK_DART}) {
    SCOPED_TRACE(kind);
    battle_test::start_plain_battle();
    battle_test::install_flight_recorder();
    thrower_at(5, 5);
    int next_to_target = put_creature(5, 13, side_party_ally, 20, plenty);
    EXPECT_EQ(animate_spell_missile(kind, px(5), px(5), px(5), px(12)), 0);
    const bool ball = kind == SPELL_SHOCK_BALL;
    EXPECT_EQ(hurt(next_to_target), ball);
    EXPECT_EQ(message_shown("The ball explodes!"), ball);
    EXPECT_TRUE(flight_record().impacts.empty()) << "no impact where nothing was hit";
  }
}

TEST_F(SpellMissile, TheIceMissileBurstsOnItsSquareWithOrWithoutACreatureThere) {
  thrower_at(5, 5);
  EXPECT_EQ(animate_spell_missile(SPELL_BLIZZARD, px(5), px(5), px(5), px(12)), 0);
  EXPECT_EQ(squares(flight_record().shrapnel_bursts), (Squares{{5, 12}}));
  // The recorder runs on from the first throw, so the count of 2 below is one burst for the empty
  // square and one for this creature's.
  int target = put_creature(9, 9, side_party_ally, 20, plenty);
  animate_spell_missile(SPELL_BLIZZARD, px(5), px(5), px(9), px(9));
  EXPECT_EQ(flight_record().shrapnel_bursts.size(), 2u);
  EXPECT_TRUE(hurt(target));
}

// Both missiles are stopped by the wall object and return -1. They share one record, so a list
// holding just the bolt's kind shows that the boulder added nothing.
TEST_F(SpellMissile, AStoppedDartShowsItsImpactABoulderShowsNothing) {
  thrower_at(5, 5);
  add_battlefield_object(5, 9, object_wall);
  EXPECT_EQ(animate_spell_missile(SPELL_COLD_BOLT, px(5), px(5), px(5), px(12)), -1);
  EXPECT_EQ(animate_spell_missile(SPELL_BOULDER, px(5), px(5), px(5), px(12)), -1);
  EXPECT_EQ(flight_record().impacts, std::vector<int>{SPELL_COLD_BOLT});
}

// Adds a second item to the pack, placed before the one thrown. Taking the stone out of slot 1
// must leave the rope in slot 0 as it was.
class ThrownItem : public SpellMissile {
 protected:
  void SetUp() override {
    SpellMissile::SetUp();
    characters[0].backpack[0] = make_item("Rope", "Rope", 0);
  }
  // Looks the stone up by name among the ground items and gives a square for each one found, so a
  // stone dropped twice would show as two entries.
  static std::vector<Square> where_the_stone_lies() {
    std::vector<Square> at;
    for (const Item &item : battle_ground_items)
      if (!is_empty_item(item) && std::string(item.name) == "Stone") at.push_back({item.x, item.y});
    return at;
  }
  static bool still_carried() { return find_backpack_item(0, "Stone") != -1; }
};

// A wall tile on (5, 9) drops the stone on (5, 8), the last square before it. A wall object on the
// same square also gives -1, but there the stone never leaves the pack. When the thrower's own
// tile stops the missile, the stone falls at his feet on (5, 5).
TEST_F(ThrownItem, WhereAThrownItemEndsUpAndWhetherItHurts) {
  struct Case {
    const char *what;
    int obstacle;  // 0 none, 1 a wall tile at (5, 9), 2 a wall object there, 3 a wall tile under the thrower
    bool creature;
    int hits;
    int result;
    std::vector<Square> lies;
    bool carried;
  };
  const Case cases[] = {
      {"onto a creature, to hurt it", 0, true, 1, 0, {{5, 12}}, false},
      {"onto a creature, not to hurt it", 0, true, 0, 0, {{5, 12}}, false},
      {"onto an empty square", 0, false, 1, 0, {{5, 12}}, false},
      {"against a wall", 1, true, 1, -1, {{5, 8}}, false},
      {"against a wall object", 2, true, 1, -1, {}, true},
      {"from a square missiles leave at once", 3, true, 1, -1, {{5, 5}}, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    battle_test::start_plain_battle();
    battle_test::install_flight_recorder();
    battle_test::put_party_body(0, 5, 5);
    active_creature = 0;
    // Put back for each case, since most throws take it out of the pack. The slot number has to be
    // set along with it, because the missile kind only says that a backpack item flies.
    characters[0].backpack[1] = make_item("Stone", "Stone", 0);
    thrown_item_slot = 1;
    int target = c.creature ? put_creature(5, 12, side_enemy, 20, plenty) : -1;
    if (c.obstacle == 1) set_tile(5, 9, battle_test::wall_tile);
    if (c.obstacle == 2) add_battlefield_object(5, 9, object_wall);
    if (c.obstacle == 3) set_tile(5, 5, battle_test::wall_tile);
    // Whether the throw hits is settled before the flight, so the test sets it from the table
    // instead of feeding draws.
    throw_hits_creature = static_cast<int16_t>(c.hits);
    EXPECT_EQ(animate_spell_missile(thrown_backpack_item, px(5), px(5), px(5), px(12)), c.result);
    std::vector<Square> lies = where_the_stone_lies();
    // Stops the test on a wrong count, as the loop below indexes both lists by the same i.
    ASSERT_EQ(lies.size(), c.lies.size());
    for (size_t i = 0; i < lies.size(); ++i) {
      EXPECT_EQ(lies[i].x, c.lies[i].x);
      EXPECT_EQ(lies[i].y, c.lies[i].y);
    }
    EXPECT_EQ(still_carried(), c.carried);
    EXPECT_STREQ(characters[0].backpack[0].name, "Rope") << "the slots before it stay";
    // Left out when the stone was stopped on the way, for then it never came to the creature.
    // Otherwise a message has to appear for a hit and none for a miss.
    if (target != -1 && c.result == 0) EXPECT_EQ(!battle_test::recorded_messages().empty(), c.hits == 1);
  }
}

// The clouds fill a 5 x 5 without its corners: 25 - 4 = 21 in the open. Around (0, 0) just the
// columns and rows 0 to 2 are on the field, 9 squares, and without the corner (2, 2) that makes 8.
TEST_F(SpellMissile, ASporeSpreadsItsCloudsOnlyWhereTheFieldTakesThem) {
  struct Case {
    int x, y, clouds;
  };
  for (const Case &c : {Case{20, 20, 21}, Case{0, 0, 8}}) {
    SCOPED_TRACE(c.clouds);
    battle_test::start_plain_battle();
    battle_test::install_flight_recorder();
    thrower_at(3, 3);
    EXPECT_EQ(animate_spell_missile(thrown_spore, px(3), px(3), px(c.x), px(c.y)), 0);
    EXPECT_EQ(objects_of(object_poison_cloud), c.clouds);
    for (const BattlefieldObject &o : battlefield_objects)
      if (o.type == object_poison_cloud) {
        // A corner is 2 + 2 = 4 steps from the centre, and the squares beside it are 3.
        EXPECT_LE(std::abs(o.x - c.x) + std::abs(o.y - c.y), 3) << "no corner of the 5 x 5";
        EXPECT_TRUE(on_battlefield(o.x, o.y));
      }
  }
}

// The bitten creature still holds (5, 12), so the head has to find a place near it. It comes as a
// new record at the end of the list, on its thrower's side.
TEST_F(SpellMissile, AThrownHeadBitesWhereItLandsAndStaysThereAsASeveredHead) {
  int thrower = thrower_at(5, 5, kind_mangled);
  int bitten = put_creature(5, 12, side_party_ally, 20, plenty);
  int before = battle_creature_count;
  EXPECT_EQ(animate_spell_missile(thrown_head, px(5), px(5), px(5), px(12)), 0);
  EXPECT_TRUE(hurt(bitten));
  ASSERT_EQ(battle_creature_count, before + 1);
  const BattleCreature &head = battle_creatures[before];
  EXPECT_EQ(head.template_, kind_severed_head);
  EXPECT_EQ(head.side, battle_creatures[thrower].side);
  EXPECT_LE(std::abs(head.x - 5) + std::abs(head.y - 12), 3);
  // On an empty square it only falls.
  animate_spell_missile(thrown_head, px(5), px(5), px(20), px(5));
  EXPECT_EQ(battle_creature_count, before + 1);
}

// Adds nothing to the fixture; it gives the tests that call explode_ball directly a suite of their
// own.
class ExplodeBall : public SpellMissile {};

TEST_F(ExplodeBall, ACreatureOnTwoSquaresOfTheAreaIsHurtOnce) {
  active_creature = 0;
  int dragon = put_creature(5, 5, side_enemy, 257, plenty);  // on (5, 5) and (6, 5)
  // With zeros for draws each damage roll gives its least. A second hit through the other square
  // would take 100 instead of 50.
  static const std::vector<int> zeros(200, 0);
  feed_random(zeros.data(), static_cast<int>(zeros.size()));
  explode_ball(5, 5, SPELL_FIREBALL);
  EXPECT_EQ(battle_creatures[dragon].hit_points, plenty - 50) << "one Fireball's least damage";
}

// The area is gone through square by square and (6, 5) comes after (5, 5). A copy made at once
// would stand on (6, 5) in time to be hit too, and would end with fewer points than its original.
TEST_F(ExplodeBall, ACreatureThatDividesDoesSoOnlyAfterEveryHit) {
  active_creature = 0;
  put_creature(4, 5, side_enemy, 20, plenty);  // the copy cannot go left
  int dividing = put_creature(5, 5, side_enemy, 20, 1000, "DIV");
  int before = battle_creature_count;
  explode_ball(5, 5, SPELL_FIREBALL);
  ASSERT_EQ(battle_creature_count, before + 1);
  const BattleCreature &copy = battle_creatures[before];
  EXPECT_EQ(copy.x, 6) << "on (6, 5), a square of the area hit after (5, 5)";
  EXPECT_EQ(copy.hit_points, battle_creatures[dividing].hit_points) << "the copy came after the hits";
  // The least damage of 50 leaves 950 of the 1000 points, and half of that is 475.
  EXPECT_LT(battle_creatures[dividing].hit_points, 501);
  const std::vector<std::string> &messages = battle_test::recorded_messages();
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.front(), "The ball explodes!");
}

// (4, 4) and (6, 6) are opposite corners of the 3 x 3 around the blast, and (8, 8) lies outside
// it. With one enemy of 1 hit point the blast wins the battle, and the webs inside the area then
// stay as well.
TEST_F(ExplodeBall, WebsBurnInTheAreaUnlessTheBallHasDecidedTheBattle) {
  for (bool decided : {false, true}) {
    SCOPED_TRACE(decided ? "decided" : "going on");
    // Sets the field up anew, so that neither creatures nor webs of the first pass are left for
    // the second.
    battle_test::party_on_plain_field(1, 30, 30);
    battle_test::install_flight_recorder();
    active_creature = 0;
    // The only enemy dies in the blast, or a second one far off keeps the battle going.
    put_creature(5, 5, side_enemy, 20, 1);
    if (!decided) put_creature(40, 40, side_enemy, 20, plenty);
    add_battlefield_object(4, 4, object_web);
    add_battlefield_object(6, 6, object_web);
    add_battlefield_object(8, 8, object_web);
    explode_ball(5, 5, SPELL_FIREBALL);
    EXPECT_EQ(victory_flag == 1, decided);
    EXPECT_EQ(find_battlefield_object(4, 4, object_web) != -1, decided);
    EXPECT_EQ(find_battlefield_object(6, 6, object_web) != -1, decided);
    EXPECT_NE(find_battlefield_object(8, 8, object_web), -1) << "outside the area";
  }
}

}  // namespace
