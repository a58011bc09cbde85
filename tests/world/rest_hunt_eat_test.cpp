// Resting until healed, hunting, the party's meal and picking pockets, with
// the party queries the other rules ask.
#include <allegro.h>
#include <gtest/gtest.h>

#include <string>

#include "base/game.h"
#include "base/mode_words.h"
#include "characters/backpack.h"
#include "characters/character.h"
#include "characters/party_position.h"
#include "characters/party_queries.h"
#include "characters/party_state.h"
#include "characters/skills.h"
#include "exploration/rest_hunt_eat.h"
#include "items/item_operations.h"
#include "map_turn/game_clock.h"
#include "map_turn/level_npcs.h"
#include "spells/spell_table.h"
#include "world/wider_world_fixture.h"

namespace {

// Gives the tests a living party of four with member 0 acting. Strength and constitution are 15
// for all eight slots, so the rules that use them start from equal members.
class Field : public wider_test::WiderWorldTest {
 protected:
  void SetUp() override {
    WiderWorldTest::SetUp();
    current_character = 0;
    for (int m = 1; m < 4; ++m) {  // a party of four: Ann, Bo, Cy and Di
      Character &c = characters[m];
      const char *names[] = {"", "Bo", "Cy", "Di"};
      std::strcpy(c.name, names[m]);
      c.dead = 0;
    }
    for (int m = 0; m < 8; ++m) {
      Character &c = characters[m];
      c.attributes[ATTR_STRENGTH] = c.attributes[ATTR_CONSTITUTION] = 15;
    }
  }
  void TearDown() override {
    // Held keys live in the shared platform script, so ESC is let go here and does not stay down
    // for the next test.
    platform::script().held[KEY_ESC] = 0;
    WiderWorldTest::TearDown();
  }
  // Game time as one number, so that two readings can be subtracted across midnight. The date part
  // comes from total_days, not from day or year.
  long seconds() const {
    return game_clock.total_days * 86400L + game_clock.hour * 3600L + game_clock.minute * 60L + game_clock.second;
  }
  void skill(int member, int id, double value) { characters[member].values[skill_value_entry(id)] = value; }
};

TEST_F(Field, APoisonedPartyRestsOnlyOnYes) {
  characters[1].status[STATUS_POISONED] = 1;
  characters[1].hit_points = 150;
  characters[1].max_hit_points = 200;
  const long before = seconds();
  // ENTER takes the default no: no time passes, nothing is said and resting_flag is left at 0.
  // With 'y' the rest begins, and the held ESC ends it with its message.
  key(KEY_ENTER, 13);  // the capital answer is no
  rest_until_healed();
  EXPECT_EQ(seconds(), before);
  EXPECT_EQ(said(), "");
  EXPECT_EQ(resting_flag, 0);
  platform::script().held[KEY_ESC] = 1;
  key(0, 'y');
  rest_until_healed();
  EXPECT_EQ(said(), "Stopped resting. ");
  EXPECT_EQ(resting_flag, 0);
}

TEST_F(Field, HealersCastBeforeTheFirstTenMinutesPass) {
  game.init_spell_table();
  // A cast costs 8 magic points here. Ann casts twice, 20 - 16 = 4, which is too little for a
  // third; Cy casts once, 20 - 8 = 12.
  for (int m : {0, 2}) {
    skill(m, SKILL_PRAYER, 600);
    characters[m].magic_points = characters[m].max_magic_points = 20;
  }
  ASSERT_EQ(rest_heal_spell(0), SPELL_HEAL_SERIOUS_WOUNDS);
  characters[1].hit_points = 1;
  characters[1].max_hit_points = 200;
  characters[3].hit_points = 15;
  characters[3].max_hit_points = 60;
  characters[3].magic_points = 0;
  platform::script().held[KEY_ESC] = 1;  // stop after the first step
  // Ann heals Bo (50 + 19) and Di (50 + 5, only up to 60); then Cy heals Bo.
  feed({19, 5, 0});
  // Bo goes from 1 to 70 and then to 120 of 200; Di would reach 15 + 55 = 70 and is held at 60.
  // The numbers fed are used up in the order of the casts.
  rest_until_healed();
  EXPECT_EQ(characters[1].hit_points, 1 + 69 + 50);
  EXPECT_EQ(characters[3].hit_points, 60);
  EXPECT_EQ(characters[0].magic_points, 4);
  EXPECT_EQ(characters[2].magic_points, 12);
  EXPECT_EQ(said(), "Stopped resting. ");
}

TEST_F(Field, ARestGoesOnOneStepAfterThePartyIsWhole) {
  // One point comes back an hour, so 17 reaches the limit of 20 after three hours.
  characters[1].hit_points = 17;  // three hours of healing short
  game_clock = {12, 0, 0, 100, 99, 753};
  const long before = seconds();
  rest_until_healed();
  EXPECT_EQ(characters[1].hit_points, 20);
  EXPECT_EQ(said(), "Rested. ");
  EXPECT_EQ(resting_flag, 0);
  // Whole at 15:00: the step to 15:10, then the one magic-point step.
  EXPECT_EQ(seconds() - before, 3 * 3600L + 600 + 600);
  message_buffer[0] = 0;
  // A party that is whole from the start still gets the closing message.
  rest_until_healed();
  EXPECT_EQ(said(), "Rested. ");
}

TEST_F(Field, AWanderingMonsterEndsTheRest) {
  characters[1].hit_points = 2;
  LevelNpc &wolf = person(30, 32, 41, 40, NPC_HOSTILE);
  wolf.aware = 1;
  // The hook runs in place of a battle and clears resting_flag. The rest has to notice that after
  // its first ten minutes and leave without the closing message, though Bo is still far from
  // healed.
  during_battle() = [] { resting_flag = 0; };  // a battle ends any rest when it starts
  const long before = seconds();
  rest_until_healed();
  ASSERT_EQ(battles().size(), 1u);
  EXPECT_EQ(battles()[0].group, 30);
  EXPECT_EQ(said(), "");  // no "Rested."
  EXPECT_EQ(seconds() - before, 600);
  EXPECT_EQ(resting_flag, 0);
}

TEST_F(Field, HuntingOnTheWorldMaps) {
  skill(0, SKILL_HUNTING, 100);
  // The rolls below are written relative to this value, so that roll + hunting - 20 is a known
  // score: 345 - hunting + 20 scores 345 whatever get_skill makes of the stored 100.
  const int hunting = characters[0].get_skill(SKILL_HUNTING);
  struct Case {
    int level, block, day, roll;
    std::initializer_list<int> after;
    const char *found;
  };
  // The roll, then the terrain, Hunting - 20 and winter.
  const Case cases[] = {
      {32, 0, 100, 345 - hunting + 20, {0}, "tiger"},
      {32, 0, 100, 345 - hunting + 20, {1}, "lion"},
      {0, 0, 100, 345 - hunting + 20, {}, "bear"},
      {0, 2, 100, 245 - hunting + 20, {}, "bear"},     // + 100 in the forest
      {0, 83, 100, 205 - hunting + 20, {}, "rabbit"},  // + 50
      {33, 0, 100, 1339 - hunting + 20, {}, "boar"},   // - 1000 on Ralos
      {0, 0, 60, 280 - hunting + 20, {}, "rabbit"},    // - 30 in winter
      {0, 0, 70, 280 - hunting + 20, {}, "rabbit"},
      {0, 0, 60, 279 - hunting + 20, {}, nullptr},
      {0, 997, 100, 1299 - hunting + 20, {}, "rabbit"},
  };
  // The backpack is not emptied between the cases, so each find lands in the next slot, and a hunt
  // without a find must not advance the count.
  int slot = 0;
  for (const Case &c : cases) {
    current_level = c.level;
    put(party_x, party_y, c.block);
    game_clock = {12, 0, 0, c.day, 10, 753};
    message_buffer[0] = 0;
    const long before = seconds();
    // The winter cases mark the lower limit: 280 - 30 = 250 still finds a rabbit, 279 - 30 = 249
    // finds nothing. In the forest 245 + 100 = 345 gives the same bear as 345 on block 0.
    feed_roll(c.roll, c.after);
    hunt();
    // The hour is spent whether or not anything is found.
    EXPECT_EQ(seconds() - before, 3600);
    if (!c.found) {
      EXPECT_EQ(said(), "Ann doesn't find anything. ") << c.roll;
      continue;
    }
    EXPECT_EQ(said(), std::string("Ann finds: ") + c.found + " ") << c.level << " " << c.roll;
    std::string meat = std::string(c.found) + " meat";
    // The message names the animal in lower case but the item starts with a capital: "tiger meat"
    // becomes "Tiger meat".
    meat[0] = static_cast<char>(meat[0] - 'a' + 'A');
    EXPECT_STREQ(characters[0].backpack[slot].name, meat.c_str());
    EXPECT_STREQ(characters[0].backpack[slot].shown_name, meat.c_str());
    ++slot;
  }
}

TEST_F(Field, NoHuntOffTheWorldMapsOrForTheDead) {
  const long before = seconds();
  current_level = 20;
  hunt();
  current_level = 0;
  characters[0].dead = 1;
  hunt();
  EXPECT_EQ(seconds(), before);
  characters[0].dead = 0;
  // With 199 slots taken the pack counts as full, and the refusal comes before the hour is spent.
  for (int s = 0; s < 199; ++s) characters[0].backpack[s] = make_item("Stone", "Stone", 0);
  hunt();
  EXPECT_EQ(said(), "There's no room in Ann's backpack. ");
  EXPECT_EQ(seconds(), before);
}

// One command can feed a member more than once: Ann, at 30 of 1000, eats twice. Cy eats once,
// because 95 is below 0.9 * 150 = 135. Bo the golem and the dead Di get nothing.
TEST_F(Field, TheMeal) {
  characters[2].backpack[0] = make_item("Black mushroom", "Black mushroom", 0);  // herbs are left alone
  for (int s = 1; s <= 4; ++s) characters[2].backpack[s] = make_item("Food ration", "Food ration", 0);
  characters[0].hunger = 30;
  characters[0].hunger_limit = 1000;  // still hungry after one meal
  characters[1].race = RACE_GOLEM;
  characters[1].hunger = 10;
  characters[3].dead = 1;
  characters[3].hunger = 10;
  characters[2].hunger = 95;  // not hungry, but under nine tenths of the limit
  characters[2].hunger_limit = 150;
  current_character = 3;
  const long before = seconds();
  eat_command();
  EXPECT_EQ(said(), "Ann eats a food ration. Ann eats a food ration. Cy eats a food ration. ");
  // The acting member is the same after the meal as before it, even though that is the dead Di.
  EXPECT_EQ(current_character, 3);
  EXPECT_EQ(context_mode, 0);
  EXPECT_NE(seconds(), before);
  // Nobody short of food: nobody eats.
  for (int m = 0; m < 4; ++m) characters[m].hunger = characters[m].hunger_limit = 100;
  characters[2].hunger_limit = 0;  // a limit that can never be filled
  message_buffer[0] = 0;
  eat_command();
  EXPECT_EQ(said(), "No one of your party feels like eating right now. ");
}

// The search for food covers slots 0 to 59 of a pack: an apple in slot 60 counts as no food, one
// in slot 59 is found.
TEST_F(Field, FoodDeepInThePacksIsNotFound) {
  for (int m = 0; m < 4; ++m) characters[m].backpack[60] = make_item("Apple", "Apple", 0);
  characters[0].hunger = 20;
  EXPECT_EQ(find_food_item(), nullptr);
  eat_command();
  EXPECT_EQ(said(), "Out of food! ");
  for (int m = 0; m < 4; ++m) clear_backpack(m);
  characters[1].backpack[59] = make_item("Apple", "Apple", 0);
  EXPECT_EQ(find_food_item(), &characters[1].backpack[59]);
  message_buffer[0] = 0;
  eat_command();
  // Food is shared, so hungry Ann eats from Bo's pack. The check looks at the start of the text
  // alone, since more may follow it.
  EXPECT_EQ(said().find("Ann eats an apple. "), 0u);
}

TEST_F(Field, PickingPockets) {
  // With Stealing at 100 a roll of 101 succeeds and 100 fails. The next draw sets the gold: 4
  // gives 4 + 1 = 5, and 9 from the rich purse gives (9 + 1) * 10 = 100.
  skill(0, SKILL_STEALING, 100);
  ASSERT_EQ(characters[0].get_skill(SKILL_STEALING), 100);
  struct Case {
    int level, kind, state, roll;
    std::initializer_list<int> after;
    const char *message;
    int gold;
    bool turn;
  };
  const Case cases[] = {
      {20, 2, NPC_PEACEFUL, 101, {4}, "Ann steals 5 gold pieces. ", 5, true},
      {20, 10, NPC_FOLLOWING, 101, {9}, "Ann steals 100 gold pieces. ", 100, true},  // a rich purse
      {1, 10, NPC_PEACEFUL, 101, {9}, "It seems that there is no gold in the pocket. ", 0, true},
      {20, 2, NPC_PEACEFUL, 100, {}, "Ann fails to steal any money. ", 0, true},
      {1, 2, NPC_PEACEFUL, 100, {20}, "Ann fails to steal any money. ", 0, true},
      {20, 2, NPC_HOSTILE, 101, {}, "", 0, false},
      {20, 32, NPC_PEACEFUL, 101, {}, "It's obvious that you can't find any gold from there! ", 0, false},
  };
  for (const Case &c : cases) {
    current_level = c.level;
    party_gold = 0;
    person(5, c.kind, 41, 40, c.state);
    message_buffer[0] = 0;
    const long before = seconds();
    // On level 1 a failed theft takes one more draw for being seen: 20 goes unnoticed here, 19 is
    // detected in the next test. A hostile person or a kind without gold ends the attempt before
    // any time passes.
    feed_roll(c.roll, c.after);
    steal_gold(41, 40);
    EXPECT_EQ(said(), c.message) << c.level << " " << c.kind;
    EXPECT_EQ(party_gold, c.gold) << c.message;
    EXPECT_EQ(seconds() != before, c.turn) << c.message;
  }
  // A template_ of 0 marks a free slot, so the person from the last case no longer stands there.
  level_npcs[5].template_ = 0;
  message_buffer[0] = 0;
  steal_gold(41, 40);
  EXPECT_EQ(said(), "Nobody's there! ");
}

TEST_F(Field, AThiefSeenInTownBringsTheGuards) {
  current_level = 1;
  skill(0, SKILL_STEALING, 100);
  person(5, 2, 41, 40, NPC_PEACEFUL);
  std::strcpy(level_npcs[5].name, "Beck the townsman");
  person(6, 9, 60, 60, NPC_PEACEFUL);
  // The 100 fails the theft and the 19 gets Ann seen. The person of kind 9 then sets out towards
  // the party from far off, and the alarm of level 1 ends at 2.
  feed_roll(100, {19, 1});
  steal_gold(41, 40);
  EXPECT_EQ(said(), "Ann fails and is detected. Beck the townsman shouts: Here's a thief! Somebody help me! ");
  EXPECT_EQ(level_npcs[6].state, NPC_COMING_TO_TALK);
  EXPECT_EQ(level_alarm[1], 2);
}

TEST_F(Field, PartyQueries) {
  const int experience[8] = {50, 20, 30, 20, 90, 90, 90, 90};
  for (int m = 0; m < 8; ++m) characters[m].experience = experience[m];
  // Members 1 and 3 tie at 20 and the lower index wins. "#NOTHING" as the name in slot 1 marks a
  // game with one character, where -1 says that there is nobody to choose.
  EXPECT_EQ(least_experienced_member(), 1) << "the first of equals";
  std::strcpy(characters[1].name, "#NOTHING");
  EXPECT_EQ(least_experienced_member(), -1) << "a one-character game";
  EXPECT_EQ(party_all_dead(), 0);
  for (int m = 0; m < 8; ++m) characters[m].dead = 1;
  EXPECT_EQ(party_all_dead(), 1);
  characters[0].dead = 0;
  characters[0].hit_points = 3;
  characters[2].hit_points = 0;
  // Healing fills the living Ann to her limit of 20 and leaves the dead Cy at 0.
  heal_party_fully();
  EXPECT_EQ(characters[0].hit_points, 20);
  EXPECT_EQ(characters[2].hit_points, 0);
}

}  // namespace
