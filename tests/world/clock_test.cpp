/*
 * Moves the game clock forward from chosen times and checks what the passing minutes, hours, days
 * and years do to the party: healing, hunger, spell timers, poison, age, experience and wages. A
 * test sets up the global clock and characters, calls advance_time, pay_mercenary_wages or
 * exploration_turn, then reads the same globals back. The clock is filled in the order hour,
 * minute, second, day, total days, year. Keys for the questions and messages that time brings are
 * queued before the call, since they are read while it runs.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>

#include "characters/party_panel_view.h"
#include "characters/party_state.h"
#include "map_turn/exploration_turn.h"
#include "map_turn/game_clock.h"
#include "map_turn/mercenaries.h"
#include "spells/spell_state.h"
#include "spells/spell_table.h"
#include "world_fixture.h"

using namespace world_test;

namespace {

class Clock : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // Set after the base set-up so that this level stands; the portal test moves to level 32
    // itself.
    current_level = 7;
  }
};

TEST_F(Clock, SecondsMinutesAndTheFirstMinuteRule) {
  game_clock = {10, 0, 0, 5, 4, 753};
  advance_time(59);
  EXPECT_EQ(game_clock.minute, 0);
  EXPECT_EQ(game_clock.second, 59);
  // Regeneration is switched on only after the first 59 seconds, so the single second that
  // completes the minute accounts for the whole rise from 10 to 14.
  characters[0].status[STATUS_REGENERATION] = 1;
  characters[0].hit_points = 10;
  advance_time(1);
  EXPECT_EQ(game_clock.minute, 1);
  EXPECT_EQ(game_clock.second, 0);
  EXPECT_EQ(characters[0].hit_points, 14);
}

TEST_F(Clock, MidnightTurnsTheDayAndTheYearEnds) {
  game_clock = {23, 59, 55, 100, 99, 753};
  advance_time(10);
  EXPECT_EQ(game_clock.hour, 0);
  EXPECT_EQ(game_clock.minute, 0);
  EXPECT_EQ(game_clock.second, 5);
  EXPECT_EQ(game_clock.day, 101);
  EXPECT_EQ(game_clock.total_days, 100);

  // Day 365 is the year's last: ten seconds later it is day 1 of 754. The age of 20 grows by one,
  // while the age of 15000 stays as it was.
  game_clock = {23, 59, 55, 365, 364, 753};
  characters[0].values[VALUE_AGE] = 20.0;
  characters[1].values[VALUE_AGE] = 15000.0;
  platform::script_key(KEY_SPACE, ' ');
  advance_time(10);
  EXPECT_EQ(game_clock.day, 1);
  EXPECT_EQ(game_clock.year, 754);
  EXPECT_EQ(characters[0].values[VALUE_AGE], 21.0);
  EXPECT_EQ(characters[1].values[VALUE_AGE], 15000.0);

  // One hour reaches midnight exactly, but the year is already at its upper limit and must not
  // pass it.
  game_clock = {23, 0, 0, 365, 364, last_year};
  platform::script_key(KEY_SPACE, ' ');
  advance_time(3600);
  EXPECT_EQ(game_clock.year, last_year);
}

TEST_F(Clock, AWaitOfSeveralDaysKeepsTheClockValid) {
  game_clock = {20, 0, 0, 10, 9, 753};
  // Enough food to outlast the 72 hours, so that no starving question interrupts the wait.
  characters[0].hunger = 1000.0;
  advance_time(3 * 24 * 3600 + 60);
  EXPECT_EQ(game_clock.hour, 20);
  EXPECT_EQ(game_clock.minute, 1);
  EXPECT_EQ(game_clock.day, 13);
  EXPECT_EQ(game_clock.total_days, 12);
}

// The starving question comes in the hour after midnight of a rest: the panel
// it shows reads 01:22:37 of the next day, and so does the clock afterwards.
TEST_F(Clock, TheStarvingQuestionShowsARealTimeAndTheRestStops) {
  with_screens();
  clear_bitmap(platform::screen_bitmap());
  game_clock = {20, 22, 37, 5, 4, 753};
  characters[0].hunger = 13.0;
  resting_flag = 1;
  // Keeps a copy of the screen at the first key read, which is the moment the question is waiting
  // for its answer. Hunger falls by one an hour, so 13 has become 8 after the fifth hour, at
  // 01:22:37.
  platform::script().snapshot_at_read = 0;
  platform::script_key(KEY_Y, 'y');
  advance_time(6 * 3600);
  EXPECT_EQ(resting_flag, 0);
  EXPECT_EQ(characters[0].hunger, 7.0);  // the sixth hour still passed
  EXPECT_EQ(game_clock.hour, 2);
  EXPECT_EQ(game_clock.minute, 22);
  EXPECT_EQ(game_clock.day, 6);
  EXPECT_EQ(game_clock.total_days, 5);
  BITMAP *asked = platform::script().snapshot;
  ASSERT_NE(asked, nullptr);
  // The clock line as the question showed it, against 01:22:37 drawn now.
  game_clock.hour = 1;
  // Six whole hours leave minutes and seconds at 22:37, so putting back the hour alone recreates
  // the time of the question.
  draw_party_panel(0);
  BITMAP *now = platform::screen_bitmap();
  int differing = 0;
  // Only the 68 by 10 pixels of the clock line are compared, because other parts of the panel may
  // have changed during the sixth hour.
  for (int y = 10 + 223; y < 10 + 233; ++y)
    for (int x = 366 + 142; x < 366 + 210; ++x) differing += getpixel(asked, x, y) != getpixel(now, x, y);
  EXPECT_EQ(differing, 0);
}

TEST_F(Clock, HungerFallsByTheHourByRace) {
  struct Case {
    int race;
    double ring;
    double start, after;
  } cases[] = {
      {RACE_HUMAN, 0.0, 50.0, 49.0},
      {RACE_TROLL, 0.0, 50.0, 48.0},
      {RACE_GOLEM, 0.0, 20.0, 50.0},
      {RACE_HUMAN, 1.0, 50.0, 50.0},
  };
  for (const Case &c : cases) {
    characters[0].race = c.race;
    characters[0].values[VALUE_SATIATED] = c.ring;
    characters[0].hunger = c.start;
    game_clock = {10, 0, 0, 5, 4, 753};
    advance_time(3600);
    EXPECT_EQ(characters[0].hunger, c.after) << c.race;
  }
}

TEST_F(Clock, LastingEffectsEndByTheirTimers) {
  Character &c = characters[0];
  c.status[STATUS_REGENERATION] = 2;
  // Three kinds of timer side by side: regeneration outlasts its timer of 1, bless ends with its
  // own, and haste keeps the item mark, which is not counted down.
  party_spell_states[0][STATUS_REGENERATION] = 1;
  c.status[SPELL_BLESS] = 1;
  party_spell_states[0][SPELL_BLESS] = 1;
  c.status[SPELL_HASTE] = 1;
  party_spell_states[0][SPELL_HASTE] = spell_state_from_item;
  game_clock = {10, 0, 0, 5, 4, 753};
  advance_time(60);
  EXPECT_EQ(c.status[STATUS_REGENERATION], 2);
  EXPECT_EQ(c.status[SPELL_BLESS], 0);
  EXPECT_EQ(c.status[SPELL_HASTE], 1);
  EXPECT_EQ(party_spell_states[0][SPELL_HASTE], spell_state_from_item);
}

TEST_F(Clock, StrongPoisonKillsWithItsCause) {
  Character &c = characters[0];
  c.status[STATUS_POISONED] = 31;
  c.hit_points = 40;
  characters[1].dead = 0;  // a survivor keeps the game going
  game_clock = {10, 0, 0, 5, 4, 753};
  advance_time(60);
  EXPECT_EQ(c.dead, 1);
  EXPECT_EQ(c.death_cause, 5001);
  EXPECT_EQ(c.status[STATUS_POISONED], 0);
  EXPECT_EQ(game_over_flag, 0);
}

TEST_F(Clock, TheWorldPortalCellFollowsTheHour) {
  current_level = 32;
  game_clock = {0, 0, 0, 5, 4, 753};
  // No time passes, yet the call still sets the cell from the current hour.
  advance_time(0);
  EXPECT_EQ(level_map[cell_index(6, 33)], 1073u);
  game_clock.hour = 1;
  advance_time(0);
  EXPECT_EQ(level_map[cell_index(6, 33)], 997u);
}

TEST_F(Clock, AMercenaryWhoCannotBePaidLeaves) {
  std::strcpy(hired_mercenaries[0].Name, "Borg");
  hired_mercenaries[0].HitPoints = 50;
  hired_mercenaries[0].Damage = 10;
  party_gold = 5;
  // The player agrees to pay, but 5 gold does not cover the wage: nothing is taken in part, and
  // the emptied name marks the slot as free.
  platform::script_key(KEY_Y, 'y');
  pay_mercenary_wages();
  EXPECT_EQ(hired_mercenaries[0].Name[0], 0);
  EXPECT_EQ(party_gold, 5);
  EXPECT_EQ(characters[0].experience, 1);
}

// Points, experience, days and wages as a save may hold them: the clock's
// sums stop at the ends of 32 bits instead of wrapping.
TEST_F(Clock, NumbersFromASaveStayInsideThirtyTwoBitsAsTimePasses) {
  with_screens();
  Character &c = characters[0];
  struct Rest {
    int32_t hp, max_hp, mp, max_mp, hp_after, mp_after;
  };
  // Points above their maximum are cut down to it, points just below the top stop there, and the
  // lowest value shows the plain gain of an hour: 1 hit point and 6 magic points.
  const Rest rests[] = {
      {INT32_MAX, 50, INT32_MAX, 40, 50, 40},
      {INT32_MAX - 1, INT32_MAX, INT32_MAX - 3, INT32_MAX, INT32_MAX, INT32_MAX},
      {INT32_MIN, 10, INT32_MIN, 10, INT32_MIN + 1, INT32_MIN + 6},
  };
  resting_flag = 1;
  for (const Rest &r : rests) {
    SCOPED_TRACE(r.hp);
    c.hit_points = r.hp;
    c.max_hit_points = r.max_hp;
    c.magic_points = r.mp;
    c.max_magic_points = r.max_mp;
    game_clock = {10, 0, 0, 5, 4, 753};
    advance_time(3600);  // an hour of rest
    EXPECT_EQ(c.hit_points, r.hp_after);
    EXPECT_EQ(c.magic_points, r.mp_after);
  }
  resting_flag = 0;
  c.status[STATUS_REGENERATION] = 1;
  // The gain of 4 a minute would end two past the largest number, so the sum has to stop at it.
  c.hit_points = INT32_MAX - 2;
  c.max_hit_points = INT32_MAX;
  advance_time(60);
  EXPECT_EQ(c.hit_points, INT32_MAX);
  c.status[STATUS_REGENERATION] = 0;

  // A new day: a day of experience, the level it brings, and two wages.
  c.experience = INT32_MAX;
  c.level = INT32_MAX;
  CreatureTemplate dearest{}, cheapest{};
  std::strcpy(dearest.Name, "Dearest");
  dearest.HitPoints = dearest.Damage = INT32_MAX;
  dearest.ArmourClass = dearest.DefenceBonus = INT16_MAX;
  std::strcpy(cheapest.Name, "Cheapest");
  cheapest.HitPoints = cheapest.Damage = INT32_MIN;
  cheapest.ArmourClass = cheapest.DefenceBonus = INT16_MIN;
  EXPECT_EQ(mercenary_wage(dearest), INT32_MAX);
  EXPECT_EQ(mercenary_wage(cheapest), INT32_MIN);
  // The order of the slots matters. The first wage takes the gold from 2147483647 to 0, and the
  // second, being negative, would raise it to 2147483648, which is held at 2147483647. The other
  // way round the purse would end empty.
  hired_mercenaries[0] = dearest;
  hired_mercenaries[1] = cheapest;
  party_gold = INT32_MAX;
  platform::script_key(KEY_SPACE, ' ');  // the level message
  platform::script_key(KEY_ESC, 27);     // no skill to raise
  platform::script_key(KEY_Y, 'y');
  platform::script_key(KEY_Y, 'y');
  game_clock = {23, 59, 55, 100, INT32_MAX, 753};
  advance_time(10);
  // An empty queue proves that the level message, the skill choice and both wage questions each
  // took their key.
  EXPECT_TRUE(platform::script().keys.empty());
  EXPECT_EQ(c.experience, INT32_MAX);
  EXPECT_EQ(c.level, INT32_MAX);
  EXPECT_EQ(game_clock.total_days, INT32_MAX);
  EXPECT_STREQ(hired_mercenaries[0].Name, "Dearest");
  EXPECT_STREQ(hired_mercenaries[1].Name, "Cheapest");
  EXPECT_EQ(party_gold, INT32_MAX);  // all of it paid, then a wage below nothing repaid
  std::memset(hired_mercenaries, 0, sizeof hired_mercenaries);  // no wages asked of other tests
}

TEST_F(Clock, ARestAddsNoSecondsOfItsOwn) {
  game_clock = {10, 0, 0, 5, 4, 753};
  resting_flag = 1;
  exploration_turn();
  EXPECT_EQ(game_clock.second, 0);
  resting_flag = 0;
  // The same turn while awake takes about ten seconds, which shows that the resting flag alone
  // held the clock still before.
  exploration_turn();
  EXPECT_GE(game_clock.second, 9);
  EXPECT_LE(game_clock.second, 11);
}

TEST_F(Clock, BurningGroundSpreadsUnderTheParty) {
  party_x = 40;
  party_y = 40;
  // The party stands on this very cell, so one turn is enough to change it from 251 to 399.
  level_map[cell_index(40, 40)] = 251;
  exploration_turn();
  EXPECT_EQ(level_map[cell_index(40, 40)], 399u);
  level_map[cell_index(40, 40)] = 0;  // no fire is left under later tests
}

}  // namespace
