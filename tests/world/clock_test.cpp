#include <gtest/gtest.h>

#include <cstring>

#include "characters/party_state.h"
#include "spells/spell_state.h"
#include "spells/spell_table.h"
#include "world/exploration_turn.h"
#include "world/game_clock.h"
#include "world/mercenaries.h"
#include "world_fixture.h"

using namespace world_test;

namespace {

class Clock : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    current_level = 7;
  }
};

TEST_F(Clock, SecondsMinutesAndTheFirstMinuteRule) {
  game_clock = {10, 0, 0, 5, 4, 753};
  advance_time(59);
  EXPECT_EQ(game_clock.minute, 0);
  EXPECT_EQ(game_clock.second, 59);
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

  game_clock = {23, 59, 55, 365, 364, 753};
  characters[0].values[VALUE_AGE] = 20.0;
  characters[1].values[VALUE_AGE] = 15000.0;
  platform::script_key(KEY_SPACE, ' ');
  advance_time(10);
  EXPECT_EQ(game_clock.day, 1);
  EXPECT_EQ(game_clock.year, 754);
  EXPECT_EQ(characters[0].values[VALUE_AGE], 21.0);
  EXPECT_EQ(characters[1].values[VALUE_AGE], 15000.0);

  game_clock = {23, 0, 0, 365, 364, last_year};
  platform::script_key(KEY_SPACE, ' ');
  advance_time(3600);
  EXPECT_EQ(game_clock.year, last_year);
}

TEST_F(Clock, AWaitOfSeveralDaysKeepsTheClockValid) {
  game_clock = {20, 0, 0, 10, 9, 753};
  characters[0].hunger = 1000.0;
  advance_time(3 * 24 * 3600 + 60);
  EXPECT_EQ(game_clock.hour, 20);
  EXPECT_EQ(game_clock.minute, 1);
  EXPECT_EQ(game_clock.day, 13);
  EXPECT_EQ(game_clock.total_days, 12);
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
  platform::script_key(KEY_Y, 'y');
  pay_mercenary_wages();
  EXPECT_EQ(hired_mercenaries[0].Name[0], 0);
  EXPECT_EQ(party_gold, 5);
  EXPECT_EQ(characters[0].experience, 1);
}

TEST_F(Clock, ARestAddsNoSecondsOfItsOwn) {
  game_clock = {10, 0, 0, 5, 4, 753};
  resting_flag = 1;
  exploration_turn();
  EXPECT_EQ(game_clock.second, 0);
  resting_flag = 0;
  exploration_turn();
  EXPECT_GE(game_clock.second, 9);
  EXPECT_LE(game_clock.second, 11);
}

TEST_F(Clock, BurningGroundSpreadsUnderTheParty) {
  party_x = 40;
  party_y = 40;
  level_map[cell_index(40, 40)] = 251;
  exploration_turn();
  EXPECT_EQ(level_map[cell_index(40, 40)], 399u);
}

}  // namespace
