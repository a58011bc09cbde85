// Sailing between the isles: the fares, the destination screen and a voyage
// from each of the four ports, through the talk with its ship's master.
#include <gtest/gtest.h>

#include <string>

#include "base/game.h"
#include "characters/party_position.h"
#include "levels/level_table.h"
#include "map_turn/level_change.h"
#include "travel/travel.h"
#include "world/service_fixture.h"

namespace {

using service_test::ServiceTest;

constexpr int dukhada = 30, buglurji = 4, glomwon = 34, anhsirk = 31;

class Travel : public ServiceTest {
 protected:
  // Every port gets a copy of the same town level under its own map name, so that change_level can
  // load whichever port a voyage goes to. Running before each test, it also puts back the file
  // that the last test removes.
  void SetUp() override {
    ServiceTest::SetUp();
    for (int port : {dukhada, buglurji, glomwon, anhsirk})
      install_level("town.al2", (std::string(level_map_name(port)) + ".al2").c_str());
  }
  // On the port's level, the ship's master east of the party.
  void ashore(int port, int master_kind, const char *talk) {
    ASSERT_EQ(change_level(port), 0);
    game.set_party_position(40, 40);
    person(99, master_kind, 41, 40, NPC_PEACEFUL);
    write_nodes(talk, {{1, 666}});
  }
  // Runs the conversation on keys queued beforehand, so a test scripts its choice of port first.
  void talk_to_master() { talk_to_npc(41, 40); }
};

// The port of departure is current_level, set here without loading a level. Dukhada to Glomwon
// costs 900 and the way back 800; staying in port, or sailing to or from level 20, gives 0.
TEST_F(Travel, FaresGoByTheTableAndNotTheSameBothWays) {
  struct Case {
    int from, to, fare;
  } cases[] = {
      {buglurji, glomwon, 200},  {buglurji, dukhada, 800},  {buglurji, anhsirk, 1200}, {glomwon, buglurji, 200},
      {glomwon, dukhada, 800},   {glomwon, anhsirk, 1200},  {dukhada, buglurji, 800},  {dukhada, glomwon, 900},
      {dukhada, anhsirk, 2000},  {anhsirk, buglurji, 1300}, {anhsirk, glomwon, 1200},  {anhsirk, dukhada, 2000},
      {buglurji, buglurji, 0},   {20, dukhada, 0},          {dukhada, 20, 0},
  };
  for (const Case &c : cases) {
    current_level = c.from;
    EXPECT_EQ(travel_fare(c.to), c.fare) << c.from << " to " << c.to;
  }
}

// Each voyage starts with exactly the fare, which is enough and leaves 0 gold. It takes one day
// and one hour: 12 o'clock on day 100 becomes 13 on day 101, and the total of days goes from 40 to
// 41.
TEST_F(Travel, AVoyageFromEachPortLandsOnTheArrivalCellAtOneTheNextDay) {
  struct Case {
    int from, master;
    const char *talk;
    std::vector<int> arrows;  // scancodes that move the choice from the port itself
    int to, fare, isle, x, y;
    const char *said;
  } cases[] = {
      {dukhada, 379, "Tornes", {KEY_UP}, anhsirk, 2000, 32, 40, 25,
       "You can feel the everlasting heat of the tropics! "},
      {buglurji, 89, "Ghumak", {KEY_DOWN}, glomwon, 200, 0, 45, 15, ""},
      {glomwon, 375, "Razva", {KEY_LEFT, KEY_LEFT}, dukhada, 800, 33, 21, 32, "Oh! It isn't too warm here! "},
      {anhsirk, 383, "Caver", {KEY_RIGHT, KEY_RIGHT}, buglurji, 1300, 0, 38, 21, ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.talk);
    ashore(c.from, c.master, c.talk);
    party_gold = c.fare;  // exactly the fare
    // Two of the voyages must leave 0 here, so the value starts at -1, which none of the cases
    // expects.
    quest_vars[quest_isle_map_level] = -1;
    game_clock = {12, 0, 0, 100, 40, 760};
    message_buffer[0] = '\0';
    enter();
    for (int k : c.arrows) platform::script_key(k, 0);
    enter();
    talk_to_master();
    EXPECT_TRUE(all_keys_read());
    EXPECT_EQ(current_level, c.to);
    EXPECT_EQ(party_gold, 0);
    EXPECT_EQ(quest_vars[quest_isle_map_level], c.isle);
    EXPECT_EQ(party_x, c.x);
    EXPECT_EQ(party_y, c.y);
    EXPECT_STREQ(message_buffer, c.said);
    EXPECT_EQ(game_clock.hour, 13);
    EXPECT_EQ(game_clock.day, 101);
    EXPECT_EQ(game_clock.total_days, 41);
  }
}

TEST_F(Travel, OneCoinShortOfTheFareOnlyTellsThePlayer) {
  ashore(buglurji, 89, "Ghumak");
  party_gold = 199;
  game_clock = {12, 0, 0, 100, 40, 760};
  enter();
  platform::script_key(KEY_DOWN, 0);  // Fort Glomwon, 200
  enter();
  talk_to_master();
  EXPECT_STREQ(message_buffer, "You don't have enough money! ");
  EXPECT_EQ(current_level, buglurji);
  EXPECT_EQ(party_gold, 199);
  EXPECT_EQ(party_x, 40);
  EXPECT_EQ(game_clock.hour, 12);
  EXPECT_EQ(game_clock.day, 100);
}

TEST_F(Travel, TheCurrentPortCannotBeChosenAndEscapeStaysAshore) {
  ashore(dukhada, 379, "Tornes");
  // More than the dearest fare of 2000, so a lack of money cannot be what keeps the party ashore.
  party_gold = 5000;
  enter();
  enter();  // Dukhada itself: the screen stays open
  esc();
  talk_to_master();
  EXPECT_TRUE(all_keys_read());
  EXPECT_EQ(current_level, dukhada);
  EXPECT_EQ(party_gold, 5000);
  EXPECT_EQ(party_x, 40);
}

// Day 365 is the last of the year: the next day is 1 and the year goes from 760 to 761, while the
// hour still moves to 13.
TEST_F(Travel, AVoyageOverTheYearsEndBeginsTheNextYear) {
  ashore(buglurji, 89, "Ghumak");
  party_gold = 200;
  game_clock = {12, 0, 0, 365, 40, 760};
  enter();
  platform::script_key(KEY_DOWN, 0);
  enter();
  talk_to_master();
  EXPECT_EQ(game_clock.day, 1);
  EXPECT_EQ(game_clock.year, 761);
  EXPECT_EQ(game_clock.hour, 13);
}

TEST_F(Travel, APortThatCannotBeEnteredKeepsThePartyAndItsFare) {
  ashore(buglurji, 89, "Ghumak");
  // Removed after ashore() has loaded the home port, so the trouble comes from the level sailed
  // to. With 300 gold the fare of 200 could be paid, yet all 300 must still be there.
  std::remove((std::string("Levels/") + level_map_name(glomwon) + ".al2").c_str());
  party_gold = 300;
  enter();
  platform::script_key(KEY_DOWN, 0);
  enter();
  space();  // the level file's trouble is told
  talk_to_master();
  EXPECT_TRUE(all_keys_read());
  EXPECT_EQ(current_level, buglurji);
  EXPECT_EQ(party_gold, 300);
}

}  // namespace
