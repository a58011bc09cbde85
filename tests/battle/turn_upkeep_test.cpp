// What happens to a creature at the start of its turn.
#include "battle/turn_upkeep.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <string>

#include "base/battle_switches.h"
#include "base/utilities.h"
#include "battle/battle_grid.h"
#include "battle/battle_run_state.h"
#include "battle/support/battle_fixture.h"
#include "support/battle_views.h"
#include "bestiary/creature_template.h"
#include "bodies/battle_creatures.h"
#include "characters/character.h"
#include "characters/party_state.h"
#include "levels/battle_entry.h"
#include "platform/device_script.h"
#include "spells/spell_state.h"
#include "spells/spell_table.h"

namespace {

using battle_test::BattleTest;

constexpr int kind_bear = 20;

// Members 0 and 1 stand on (10, 10) and (11, 10), with a bear by default far off at (30, 30), so
// nobody is in contact unless a test wants it. The bear's points are fixed at 3, so the expected
// numbers do not depend on the built table.
class Upkeep : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    battle_test::party_on_plain_field(2, 10, 10);
    creature_templates[kind_bear].ActionPoints = 3;
  }
  void TearDown() override {
    // Held keys belong to the device script and are not in the snapshot; one left down would reach
    // the next test.
    platform::script().held[KEY_ESC] = 0;
    BattleTest::TearDown();
  }
  // The upkeep of that creature's turn, every draw fed from the list.
  static UpkeepResult upkeep(int creature, std::initializer_list<int> draws = {}) {
    // Room for sixteen draws, so a test may list no more than that for one upkeep.
    static int fed[16];
    int n = 0;
    for (int d : draws) fed[n++] = d;
    feed_random(fed, n);
    // run_turn_upkeep is given just the battle kind, so the creature whose turn it is has to be
    // named here first.
    active_creature = creature;
    UpkeepResult result = run_turn_upkeep(battle_kind_group);
    feed_random(nullptr, 0);
    return result;
  }
  // Codes are passed explicitly, so the built kind's own codes play no part.
  static int bear(int x = 30, int y = 30, int hit_points = 100) {
    int c = battle_test::put_creature(x, y, side_enemy, kind_bear, hit_points, "NLI");
    return c;
  }
};

// Slow halves with the fraction dropped, so 3 becomes 1; with Haste as well, 3 is doubled to 6 and
// then halved to 3.
TEST_F(Upkeep, ActionPointsOfTheTurn) {
  struct Case {
    int hit_points, max_hit_points;
    int haste, slow, ball_power;
    int points;
  };
  const Case cases[] = {
      {100, 100, 0, 0, 0, 3}, {40, 100, 0, 0, 0, 2},  {20, 100, 0, 0, 0, 1},  // wounds cost points, never the last
      {0, 0, 0, 0, 0, 3},                                                     // a maximum of 0 has no share
      {100, 100, 1, 0, 0, 6}, {100, 100, 2, 0, 0, 3},                         // Haste doubles only at exactly 1
      {100, 100, 0, 4, 0, 1}, {100, 100, 1, 4, 0, 3},                         // Slow halves after
  };
  for (const Case &k : cases) {
    // A maximum of 0 reaches the record as it is, because put_creature replaces negative values
    // only.
    int c = bear(30, 30, k.max_hit_points);
    battle_creatures[c].hit_points = k.hit_points;
    battle_creatures[c].effects[SPELL_HASTE] = k.haste;
    battle_creatures[c].effects[SPELL_SLOW_MONSTER] = k.slow;
    upkeep(c);
    EXPECT_EQ(battle_creatures[c].action_points, k.points)
        << k.hit_points << "/" << k.max_hit_points << " haste " << k.haste << " slow " << k.slow;
    // The next case puts its bear on the same square, so this one must no longer count as a living
    // creature.
    battle_creatures[c].dead = 1;
  }
  // Two points at a fifth of the hit points: one.
  creature_templates[kind_bear].ActionPoints = 2;
  int c = bear(30, 30, 100);
  battle_creatures[c].hit_points = 20;
  upkeep(c);
  EXPECT_EQ(battle_creatures[c].action_points, 1);
  // The steered ball lightning has its spell's usage times the points.
  creature_templates[kind_ball_lightning].ActionPoints = 5;
  int ball = battle_test::put_creature(40, 40, side_party_ally, kind_ball_lightning, 10, "");
  // The points are the ball's power times the kind's points: 3 * 5 = 15.
  battle_creatures[ball].effects[STATUS_BALL_POWER] = 3;
  upkeep(ball);
  EXPECT_EQ(battle_creatures[ball].action_points, 15);
}

TEST_F(Upkeep, NextToAnEnemyOnlyTheNimbleKeepTheirPoints) {
  // (12, 10) touches member 1 on (11, 10), so the bear drops to 1 point. With either of the two
  // other codes tried below it keeps all 3.
  int enemy = bear(12, 10);
  upkeep(enemy);
  EXPECT_EQ(battle_creatures[enemy].action_points, 1);
  copy_text(battle_creatures[enemy].flag_codes, "TAT");
  upkeep(enemy);
  EXPECT_EQ(battle_creatures[enemy].action_points, 3);
  copy_text(battle_creatures[enemy].flag_codes, "HYD");
  upkeep(enemy);
  EXPECT_EQ(battle_creatures[enemy].action_points, 3);
  copy_text(battle_creatures[enemy].flag_codes, "NLI");
  // A party body keeps all its points on the Stealth roll: random(100) + random(S - 100) / 2.
  const int full = movement_points(1);
  // With a full allowance of 1, keeping the points and losing them would look the same.
  ASSERT_GT(full, 1);
  // 99 + 2 / 2 = 100 makes the roll; below, 98 + 1 = 99 misses it and leaves 1 point.
  upkeep(1, {99, 2});
  EXPECT_EQ(battle_creatures[1].action_points, full);
  upkeep(1, {98, 2});
  EXPECT_EQ(battle_creatures[1].action_points, 1);
  // A surrendered party passes.
  game_over_flag = surrender_pending;
  upkeep(1);
  EXPECT_EQ(battle_creatures[1].action_points, 0);
}

// The stun is counted down before it is tested: 3 becomes 2 and then 1, costing a turn each, and
// on the third upkeep it reaches 0 and the bear acts with its 3 points.
TEST_F(Upkeep, AStunOfThreeRoundsCostsTwoTurnsAndPanicRunsDownTwiceAsFast) {
  int c = bear();
  battle_creatures[c].effects[STATUS_STUNNED] = 3;
  upkeep(c);
  EXPECT_EQ(battle_creatures[c].action_points, 0);
  upkeep(c);
  EXPECT_EQ(battle_creatures[c].action_points, 0);
  upkeep(c);
  EXPECT_EQ(battle_creatures[c].action_points, 3);

  // Panic loses 2 each turn, so 4 becomes 2 and then 0. The draws 2 and 3 avoid the freeze that a
  // 1 causes further down.
  battle_creatures[c].effects[STATUS_PANICKING] = 4;
  upkeep(c, {2});
  EXPECT_EQ(battle_creatures[c].effects[STATUS_PANICKING], 2);
  upkeep(c, {3});
  EXPECT_EQ(battle_creatures[c].effects[STATUS_PANICKING], 0);
  // A timer that ends on a party body ends in the member's record too.
  battle_creatures[0].effects[STATUS_CONFUSED] = 1;
  characters[0].status[STATUS_CONFUSED] = 1;
  upkeep(0);
  EXPECT_EQ(characters[0].status[STATUS_CONFUSED], 0);
  // Panic may freeze a creature.
  battle_creatures[c].effects[STATUS_PANICKING] = 3;
  upkeep(c, {1});
  EXPECT_EQ(battle_creatures[c].action_points, 0);
  EXPECT_TRUE(battle_test::message_shown("Bear freezes in panic!"));
}

// Draws 0 to 10 wake the sleeper, eleven of a hundred: 11 leaves it asleep with no points, and 10
// wakes it in time to act in the same turn.
TEST_F(Upkeep, SleepersWakeElevenTimesInAHundredAndTheFrozenMayShatter) {
  int c = bear();
  battle_creatures[c].effects[SPELL_SLEEP] = 1;
  upkeep(c, {11});
  EXPECT_EQ(battle_creatures[c].action_points, 0);
  upkeep(c, {10});
  EXPECT_EQ(battle_creatures[c].effects[SPELL_SLEEP], 0);
  EXPECT_EQ(battle_creatures[c].action_points, 3);
  EXPECT_TRUE(battle_test::message_shown("Bear wakes up!"));

  // While frozen the creature has no points; a draw of 1 keeps it whole and 0 shatters it, which
  // also sets its hit points to 0.
  battle_creatures[c].effects[STATUS_FROZEN_SOLID] = 1;
  upkeep(c, {1});
  EXPECT_EQ(battle_creatures[c].dead, 0);
  EXPECT_EQ(battle_creatures[c].action_points, 0);
  upkeep(c, {0});
  EXPECT_EQ(battle_creatures[c].dead, 1);
  EXPECT_EQ(battle_creatures[c].hit_points, 0);
}

TEST_F(Upkeep, DeathsByBleedingAcidAndPoisonWithTheirCauses) {
  // Bleeding 5 against 3 hit points kills at the start of the turn, and the cause goes into the
  // member's record, not just the body's.
  battle_creatures[0].hit_points = 3;
  battle_creatures[0].bleeding = 5;
  upkeep(0);
  EXPECT_EQ(battle_creatures[0].dead, 1);
  EXPECT_EQ(characters[0].death_cause, DEATH_BLEEDING);
  EXPECT_TRUE(battle_test::message_shown("Member 0 has bled to death."));

  // 24 points of acid against 20 hit points. Death by acid is recorded under the same cause as
  // bleeding.
  battle_creatures[1].hit_points = 20;
  battle_creatures[1].effects[SPELL_SLIME_BREATH] = 1;
  upkeep(1, {9});  // 15 + 9: dissolved
  EXPECT_TRUE(battle_test::message_shown("The acidic slime burns Member 1!"));
  EXPECT_TRUE(battle_test::message_shown("Member 1 dissolves in acid!"));
  EXPECT_EQ(characters[1].death_cause, DEATH_BLEEDING);
  // The slime effect was set on a body that is now dead; an unchanged message count shows that its
  // next upkeep says nothing.
  size_t messages = battle_test::recorded_messages().size();
  upkeep(1);
  EXPECT_EQ(battle_test::recorded_messages().size(), messages);  // no acid for the dead

  // 199 points of poison exceed the bear's 120 hit points, so it dies on this one turn.
  int c = bear(30, 30, 120);
  battle_creatures[c].effects[STATUS_POISONED] = 30;
  upkeep(c, {1, 99});  // no "feels terrible", then 100 + 99
  EXPECT_EQ(battle_creatures[c].dead, 1);
  EXPECT_TRUE(battle_test::message_shown("Bear has been killed by the poison."));
  EXPECT_FALSE(battle_test::message_shown("Bear feels terrible!"));
}

TEST_F(Upkeep, APoisonedMemberDiesOfPoisonAndTheBattleIsLost) {
  // With member 1 dead already, the death of member 0 leaves no living body in the party, and the
  // upkeep itself reports the battle over.
  battle_creatures[1].dead = 1;
  battle_creatures[0].hit_points = 2;
  battle_creatures[0].effects[STATUS_POISONED] = 2;
  // The first draw of 0 brings the "feels terrible" message, which a 1 left out for the bear
  // above; 12 points of poison then exceed the 2 hit points.
  EXPECT_EQ(upkeep(0, {0, 9, 0}), upkeep_battle_over);  // feels terrible, 3 + 9
  EXPECT_EQ(characters[0].death_cause, DEATH_POISON);
  EXPECT_EQ(characters[0].dead, 1);
  EXPECT_EQ(game_over_flag, game_is_over);
  EXPECT_TRUE(battle_test::message_shown("Member 0 feels terrible!"));
}

// A timer of 2 costs one skipped turn, and on the next the creature returns and acts. Its old
// square is taken by member 0, so it must land on another one at most 4 away.
TEST_F(Upkeep, ComingBackFromOutsideReality) {
  int c = bear(0, 0);
  battle_creatures[c].effects[SPELL_REALITY_RIPPLE] = 2;
  battle_creatures[c].effects[STATUS_RETURN_X] = 10;  // the party body stands there
  battle_creatures[c].effects[STATUS_RETURN_Y] = 10;
  EXPECT_EQ(upkeep(c), upkeep_turn_skipped);
  EXPECT_EQ(upkeep(c), upkeep_creature_acts);
  // Packs both coordinates into one number, which is unambiguous because they stay below 100.
  EXPECT_NE(battle_creatures[c].x * 100 + battle_creatures[c].y, 10 * 100 + 10);
  EXPECT_LE(distance(battle_creatures[c].x, battle_creatures[c].y, 10, 10), 4.0);
  // With nowhere to come back to, it stays out another turn.
  for (int x = 0; x < battle_built_side; ++x)
    for (int y = 0; y < battle_built_side; ++y) battle_grid[battle_square_index(x, y)] = battle_test::wall_tile;
  // With walls everywhere the timer is held at 1 and does not run out, so the return is tried
  // again next turn.
  battle_creatures[c].effects[SPELL_REALITY_RIPPLE] = 1;
  EXPECT_EQ(upkeep(c), upkeep_turn_skipped);
  EXPECT_EQ(battle_creatures[c].effects[SPELL_REALITY_RIPPLE], 1);
}

// Esc is read as held down, not as a queued key, so it is still down for the second upkeep. The
// first one leaves quick combat and restores the normal delays.
TEST_F(Upkeep, EscapeHeldEndsQuickCombatOrTakesTheSurrenderBack) {
  quick_combat = 1;
  missile_step_delay = 0;
  effect_frame_delay = effect_frame_quick_ms;
  action_pause_delay = action_pause_quick_ms;
  // Changed on the body alone; the member's record still says 30, so finding 7 there later proves
  // the write-back.
  battle_creatures[0].hit_points = 7;
  platform::script().held[KEY_ESC] = 1;
  upkeep(0);
  EXPECT_EQ(quick_combat, 0);
  EXPECT_EQ(effect_frame_delay, effect_frame_ms);
  EXPECT_EQ(action_pause_delay, action_pause_ms);
  EXPECT_EQ(characters[0].hit_points, 7);  // the party written back as it stands
  // Quick combat is already off, so the held key now cancels the surrender, and the member gets
  // points instead of the 0 that a standing surrender gives.
  game_over_flag = surrender_pending;
  upkeep(0);
  EXPECT_EQ(game_over_flag, game_goes_on);
  EXPECT_GT(battle_creatures[0].action_points, 0);
}

TEST_F(Upkeep, AnEndingCharmMayWinTheBattle) {
  // put_creature made the enemy side its initial side, so when the charm runs out the bear returns
  // there. A living enemy then remains, and the battle goes on.
  int charmed = bear();
  battle_creatures[charmed].side = side_party_ally;
  battle_creatures[charmed].effects[SPELL_CHARM] = 1;
  EXPECT_EQ(upkeep(charmed), upkeep_creature_acts);
  EXPECT_EQ(battle_creatures[charmed].side, side_enemy);
  EXPECT_EQ(victory_flag, 0);
  // An ally of the party charmed to the enemy goes back when the charm ends;
  // with no enemy left the battle is won there.
  battle_creatures[charmed].dead = 1;
  int ally = battle_test::put_creature(40, 40, side_enemy, kind_bear, 10, "NLI");
  battle_creatures[ally].initial_side = side_party_ally;
  battle_creatures[ally].effects[SPELL_CHARM] = 1;
  EXPECT_EQ(upkeep(ally), upkeep_battle_over);
  EXPECT_EQ(battle_flag, 0);  // won: written back
}

}  // namespace
