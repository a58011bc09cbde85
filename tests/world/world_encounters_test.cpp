// Meetings on the world maps: the group each terrain and isle brings, its
// size, the question, the evasion, the fight and its group record, the
// traders and their trade, the bandits' toll and the strange man.
#include <allegro.h>
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "characters/character.h"
#include "characters/party_position.h"
#include "characters/party_state.h"
#include "inventory/trade_state.h"
#include "items/item_operations.h"
#include "map_turn/party_step.h"
#include "map_turn/world_encounters.h"
#include "talk/conversation.h"
#include "world/wider_world_fixture.h"
#include "world_data/story_state.h"
#include "world_data/tile_table.h"

namespace {

using world_test::set_block;

constexpr int road = 1060;  // world terrain

class Encounter : public wider_test::WiderWorldTest {
 protected:
  void SetUp() override {
    WiderWorldTest::SetUp();
    set_block(road, 1, 0, BLOCK_WORLD_TERRAIN);
    current_level = 0;
    party_x = 40;
    party_y = 10;
  }
  void TearDown() override {
    conversation_node = 1;
    WiderWorldTest::TearDown();
  }
  void under_party(int block) { put(party_x, party_y, block); }
  // The meeting answered with one key.
  void meet(int code, int answer) {
    key(0, answer);
    world_encounter(code);
  }
  const LevelNpc &group98() const { return level_npcs[group_world_encounter]; }
};

TEST_F(Encounter, EachTerrainAndIsleBringsItsGroup) {
  struct Case {
    int level, block, y, quest44;
    std::initializer_list<int> draws;  // chance, table, size, rare, south..., side
    int kind, size, side;
  };
  const Case cases[] = {
      {0, 61, 10, 0, {0, 1, 1, 0, 2}, 169, 4, 8},          // giant frogs in the swamps of Tamvorisk
      {32, 96, 10, 0, {0, 2, 19, 0, 0}, 76, 23, 4},        // crocodiles in the marshes of Anhsirk
      {33, 609, 10, 0, {0, 2, 1, 0, 1}, 289, 5, 6},        // icemen on Ralos
      {33, 609, 10, 2, {0, 2, 1, 0, 1}, 451, 5, 6},        // polar bears once the iceman king fell
      {32, 994, 10, 0, {0, 1, 7, 3}, 174, 12, 2},          // desert: no rare group is drawn
      {0, 0, 70, 0, {0, 3, 5, 0, 4, 0}, 18, 45, 4},        // wild dogs far south: (6 + 5 + 4) x 3
      {0, 993, 70, 0, {0, 0, 19, 4, 1}, 152, 50, 6},       // (5 + 19 + 4) x 3 = 84, capped at the group
      {0, 2, 50, 0, {0, 0, 1, 0, 2, 3}, 20, 8, 2},         // bears, (1 + 1 + 2) x 2
      {0, road, 10, 0, {0, 1, 4, 0}, 23, 9, 4},            // bandits on the road
      {0, 2, 10, 0, {0, 0, 0, 15, 32, 2, 1}, 32, 6, 6},    // a rare group: 1 + 2 wolves, doubled
  };
  for (const Case &c : cases) {
    battles().clear();
    current_level = c.level;
    party_y = c.y;
    quest_vars[44] = c.quest44;
    under_party(c.block);
    feed(c.draws);
    meet(encounter_random, 'f');
    ASSERT_EQ(battles().size(), 1u) << c.level << " Block " << c.block;
    const test::BattleCall &b = battles()[0];
    EXPECT_EQ(b.kind, 41);
    EXPECT_EQ(b.group, group_world_encounter);
    EXPECT_EQ(b.side, c.side) << c.level << " Block " << c.block;
    EXPECT_EQ(b.record.group_size, c.size) << c.level << " Block " << c.block;
    for (int i = 0; i < b.record.group_size; ++i) ASSERT_EQ(b.record.group[i], c.kind) << c.block;
    for (const Item &item : b.loot.items) EXPECT_EQ(item.x, -1);
  }
}

TEST_F(Encounter, NothingComesOfAMissedRollOrATerrainWithoutATable) {
  struct Case {
    int level, block;
    std::initializer_list<int> draws;
  };
  const Case cases[] = {
      {0, 61, {3}},     // 3 of 150 is no meeting on a swamp
      {0, 9, {0}},      // a road of towns is no world terrain and has no table
      {33, 61, {0, 0}}, // Ralos has no swamp table; no rare group came either
      {5, 2, {0, 0}},   // a forest off the world maps
  };
  for (const Case &c : cases) {
    current_level = c.level;
    under_party(c.block);
    feed(c.draws);
    world_encounter(encounter_random);  // no key is asked for
    EXPECT_TRUE(battles().empty()) << c.block;
    EXPECT_EQ(said(), "") << c.block;
  }
}

TEST_F(Encounter, ARareKindIsDrawnAFiniteNumberOfTimes) {
  for (CreatureTemplate &t : creature_templates) t.NotRandom = 1;  // put back by the fixture
  under_party(2);
  feed({0, 0, 0, 15});  // a bear, then the rare roll; every kind drawn after it is unfit
  meet(encounter_random, 'f');
  ASSERT_EQ(battles().size(), 1u);
  EXPECT_EQ(battles()[0].record.group_size, 1);
  EXPECT_EQ(battles()[0].record.group[0], 20);
}

TEST_F(Encounter, GroupNamesAndTheirPlurals) {
  with_media();  // the question is read back from the message window's one line
  struct Case {
    int kind, size, talk;
    const char *question, *evaded;
  };
  const Case cases[] = {
      {32, 3, 0, "You encounter a group of wolves. Do you wish to (f)ight or (e)vade?", "wolves"},
      {250, 4, 0, "You encounter a group of snowtrolls. Do you wish to (f)ight or (e)vade?", "snowtrolls"},
      {165, 2, 0, "You encounter a group of cavemen. Do you wish to (f)ight or (e)vade?", "cavemen"},
      {174, 2, 0, "You encounter a group of dust vortexes. Do you wish to (f)ight or (e)vade?", "dust vortexes"},
      {143, 2, 0, "You encounter a group of octopuses. Do you wish to (f)ight or (e)vade?", "octopuses"},
      {20, 1, 0, "You encounter a bear. Do you wish to (f)ight or (e)vade?", "bears"},
      {23, 1, 1, "You encounter a group of bandits. Do you wish to (c)hat, (f)ight or (e)vade?", "bandits"},
  };
  for (const Case &c : cases) {
    LevelNpc &n = person(7, c.kind, 41, 10, NPC_PEACEFUL);
    n.group_size = c.size;
    n.talk_variant = c.talk;
    world_encounter_slot = 7;
    feed({149, 4});                // the chance roll does not count; the escape succeeds
    if (!c.talk) key(0, 'c');      // refused unless chat is offered
    key(KEY_ESC, 27);              // the question cannot be escaped
    key(0, 'e');
    world_encounter(encounter_level_person);
    world_encounter_slot = 0;
    EXPECT_EQ(drawn().find(c.question), 0u) << drawn();
    EXPECT_EQ(said(), std::string("You succesfully evade the ") + c.evaded + ". ");
    message_buffer[0] = 0;
    platform::reset_script();
  }
}

TEST_F(Encounter, AFailedEscapeEndsInTheFightAgainstThePersonsOwnGroup) {
  LevelNpc &n = person(12, 20, 41, 10, NPC_PEACEFUL);
  n.group_size = 2;
  n.group[1] = 20;
  item_lists[12].items[0] = make_item("Bear skin", "Bear skin", 0);
  item_lists[12].items[0].x = 1;
  under_party(15);  // a narrow pass: the side is drawn again, west or east
  world_encounter_slot = 12;
  feed({100, 0, 2, 1});  // chance, the failed escape, the side (2 then 1)
  key(0, 'e');
  key(KEY_SPACE, ' ');  // "You fail to get away! (space)"
  world_encounter(encounter_level_person);
  world_encounter_slot = 0;
  ASSERT_EQ(battles().size(), 1u);
  EXPECT_EQ(battles()[0].group, 12);
  EXPECT_EQ(battles()[0].side, 6);
  EXPECT_STREQ(battles()[0].loot.items[0].name, "Bear skin");
  EXPECT_FALSE(keys_left());
}

TEST_F(Encounter, NoFurtherMeetingOnceThePartyIsDefeated) {
  person(3, 20, 41, 10, NPC_PEACEFUL);
  person(4, 32, 39, 10, NPC_PEACEFUL);
  party_x = 40;
  party_y = 9;
  put(40, 10, 1064);
  during_battle() = [] { game_over_flag = 1; };
  feed({0, 0, 0, 0, 0, 0, 0, 0, 0, 0});  // travel, both met, the fight
  key(0, 'f');
  move_party(40, 10);
  ASSERT_EQ(battles().size(), 1u);
  EXPECT_EQ(battles()[0].group, 3);
  EXPECT_FALSE(keys_left());
  EXPECT_EQ(world_encounter_slot, 0);
}

TEST_F(Encounter, TheMerchantIsEvadedSurelyAndFoughtWithHisEscort) {
  under_party(road);
  feed({0, 0});  // the chance, the merchant
  meet(encounter_random, 'e');
  EXPECT_EQ(said(), "You succesfully evade the merchant. ");
  int goods = 0;
  for (int i = 0; i < 30; ++i) {
    const Item &w = work_item_list.items[i];
    if (w.x != 1) continue;
    ++goods;
    EXPECT_STREQ(w.name, characters[8].backpack[i].name);
    EXPECT_STREQ(w.shown_name, w.name);  // his goods are known
  }
  EXPECT_TRUE(goods >= 1 && goods <= 4);

  feed({0, 0});
  meet(encounter_random, 'f');
  ASSERT_EQ(battles().size(), 1u);
  const LevelNpc &g = battles()[0].record;
  EXPECT_EQ(g.group[0], 297);
  EXPECT_TRUE(g.group_size >= 9 && g.group_size <= 11);
  for (int i = 1; i < g.group_size; ++i) EXPECT_TRUE(g.group[i] == 9 || g.group[i] == 305);
  EXPECT_EQ(battles()[0].loot.items[0].x, 1);  // his goods go to the enemies
}

TEST_F(Encounter, TradingWithTheMerchantReturnsToHisTalk) {
  write_talk("Merchant", 1, 666);  // node 1: trade; node 30 has no answer and ends the talk
  under_party(road);
  characters[0].values[34] = 0;
  current_character = 0;
  feed({0, 0});
  key(0, 'c');
  key(KEY_ENTER, 13);  // "Ok." leads to the trade
  key(KEY_ESC, 27);    // leaves the trade screen (or ends the talk, were the screen not there)
  key(KEY_ENTER, 13);  // node 30 has nothing to say: the talk ends
  world_encounter(encounter_random);
  EXPECT_EQ(conversation_node, 1);
  EXPECT_EQ(std::string(trader_name).rfind(" the merchant"), std::string(trader_name).size() - 13);
  EXPECT_EQ(trader_portrait[0], 608);
  EXPECT_EQ(trader_portrait[1], 112);
  EXPECT_EQ(service_code, 6000);
  EXPECT_EQ(current_shop, -1);
  EXPECT_EQ(trade_mode, 0);
  EXPECT_EQ(current_character, 0);
  EXPECT_TRUE(battles().empty());
}

TEST_F(Encounter, TheFarmerSellsFoodAndAttackingHimFightsHimAlone) {
  write_talk("Farmer", 1, 667);
  under_party(road);
  feed({0, 3});
  key(0, 'c');
  key(KEY_ENTER, 13);
  world_encounter(encounter_random);
  ASSERT_EQ(battles().size(), 1u);
  EXPECT_EQ(battles()[0].record.group_size, 1);
  EXPECT_EQ(battles()[0].record.group[0], 406);
  int goods = 0;
  for (const Item &w : battles()[0].loot.items) {
    if (w.x != 1) continue;
    ++goods;
    const std::string name = w.name;
    EXPECT_TRUE(name == "Food ration" || name == "Beef" || name == "Pork" || name == "Fish") << name;
  }
  EXPECT_TRUE(goods >= 5 && goods <= 14);
  EXPECT_EQ(conversation_node, 1);
}

TEST_F(Encounter, BanditsWhoTalkTakeAllTheGoldAndLeave) {
  write_talk("Bandits", 1, 5007);
  LevelNpc &n = person(9, 23, 41, 10, NPC_PEACEFUL);
  n.talk_variant = 1;
  n.group_size = 6;
  party_gold = 1234;
  world_encounter_slot = 9;
  feed({149});
  key(0, 'c');
  key(KEY_ENTER, 13);
  world_encounter(encounter_level_person);
  world_encounter_slot = 0;
  EXPECT_EQ(party_gold, 0);
  EXPECT_EQ(level_npcs[9].template_, 0);
  EXPECT_TRUE(battles().empty());

  write_talk("Bandits", 1, 5006);
  LevelNpc &again = person(9, 23, 41, 10, NPC_PEACEFUL);
  again.talk_variant = 1;
  party_gold = 50;
  world_encounter_slot = 9;
  feed({149, 0});
  key(0, 'c');
  key(KEY_ENTER, 13);
  world_encounter(encounter_level_person);
  world_encounter_slot = 0;
  ASSERT_EQ(battles().size(), 1u);
  EXPECT_EQ(battles()[0].group, 9);
  EXPECT_EQ(party_gold, 50);
}

TEST_F(Encounter, TheStrangeMan) {
  // Evading him counts as meeting him; a fight chosen at once does not.
  feed({149});
  meet(encounter_strange_man, 'e');
  EXPECT_EQ(quest_vars[25], 1);
  EXPECT_EQ(said(), "You succesfully evade the strange man. ");
  quest_vars[25] = 0;
  feed({149, 0});
  meet(encounter_strange_man, 'f');
  ASSERT_EQ(battles().size(), 1u);
  EXPECT_EQ(battles()[0].record.group[0], 296);
  EXPECT_EQ(quest_vars[25], 0);
  // Talking: 666 is his errand, 667 his fight from the south.
  write_talk("Frederik", 1, 666);
  feed({149});
  key(0, 'c');
  key(KEY_ENTER, 13);
  world_encounter(encounter_strange_man);
  EXPECT_EQ(quest_vars[25], 2);
  write_talk("Frederik", 1, 667);
  battles().clear();
  feed({149});
  key(0, 'c');
  key(KEY_ENTER, 13);
  world_encounter(encounter_strange_man);
  ASSERT_EQ(battles().size(), 1u);
  EXPECT_EQ(battles()[0].side, 2);
  EXPECT_EQ(battles()[0].record.group_size, 1);
  EXPECT_EQ(quest_vars[25], 1);
}

}  // namespace
