// The quest givers choose their conversation and its node from the quest
// variables, pay, give and take items, and move the story on by the answer.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

#include "base/scramble.h"
#include "base/utilities.h"
#include "characters/backpack.h"
#include "characters/character.h"
#include "characters/party_state.h"
#include "items/item_operations.h"
#include "levels/battle_groups.h"
#include "map_turn/level_npcs.h"
#include "quests/talking.h"
#include "support/battle_spy.h"
#include "talk/conversation.h"
#include "world/talk_fixture.h"
#include "world_data/quest_variables.h"

namespace {

// One node of a conversation written for a test, with a single answer. The result is the number
// after Goto, which the giver's code acts on: 666 from one giver and -2 from another can mean
// quite different outcomes.
struct Node {
  int node, result;
  int tagged;  // the node sets quest variable 32, so the test sees it ran
};

// Sets up a party without gold or items, so that what is found after a talk came from the giver or
// from the test itself. Conversations are real files written by write_nodes and run through
// talk_to_npc.
class QuestGivers : public talk_test::TalkTest {
 protected:
  void SetUp() override {
    TalkTest::SetUp();
    with_screens();
    party_gold = 0;
    for (int m = 0; m < 8; ++m) clear_all_backpack_slots(characters[m]);
  }
  // Characters, gold and the game over flag are globals that outlive the test, so they are put
  // back before the base class tears down.
  void TearDown() override {
    for (int m = 0; m < 9; ++m) clear_all_backpack_slots(characters[m]);
    party_gold = 0;
    game_over_flag = 0;
    current_character = 0;
    TalkTest::TearDown();
  }
  // Writes a whole conversation file, replacing one of the same name, so a second call leaves only
  // the new nodes. Node {50, -2, 1} becomes Tag50=1, Line50=Hello., AChoice50=Ok. and Goto50=-2.
  void write_nodes(const char *name, std::initializer_list<Node> nodes) {
    std::string plain = std::string("[") + name + "]\n";
    char line[200];
    for (const Node &n : nodes) {
      if (n.tagged) {
        std::snprintf(line, sizeof line, "Tag%d=1\n", n.node);
        plain += line;
      }
      std::snprintf(line, sizeof line, "Line%d=Hello.\nAChoice%d=Ok.\nGoto%d=%d\n", n.node, n.node, n.node, n.result);
      plain += line;
    }
    FILE *f = std::fopen((std::string("Talk/") + name + ".tlk").c_str(), "wb");
    // The game reads these files scrambled, so each byte goes through scramble_byte. Binary mode
    // keeps the C library from changing line ends after that, and the cast keeps a signed char
    // from turning negative.
    for (char c : plain) std::fputc(scramble_byte(static_cast<unsigned char>(c)), f);
    std::fclose(f);
  }
  // Talks with the giver standing east of the party; every answer is taken
  // with ENTER, and a key is left for whatever waits after the talk.
  void talk(int answers = 1) {
    // The keys must be queued before the call, since the conversation runs to its end inside
    // talk_to_npc. The reset afterwards drops unused keys, which would otherwise answer the next
    // talk.
    for (int i = 0; i < answers; ++i) enter();
    talk_to_npc(41, 40);
    platform::reset_script();
  }
  // Compares the item's name and not its shown name, and looks through the whole backpack,
  // including the slots from 60 up that some givers do not count.
  int carried(int member, const char *name) {
    int n = 0;
    for (const Item &item : characters[member].backpack)
      if (std::strcmp(item.name, name) == 0) ++n;
    return n;
  }
  // Makes the first members present and alive, with names M0, M1 and so on. Tests in which a giver
  // looks past the first member need this before the talk.
  void living(int members) {
    for (int m = 0; m < members; ++m) {
      characters[m].dead = 0;
      std::snprintf(characters[m].name, sizeof characters[m].name, "M%d", m);
    }
  }
};

// Each case: the giver, the quest variables before, the file and node that
// must run with its answer, and the variable, value and gold after.
TEST_F(QuestGivers, GiversFollowTheirQuestVariables) {
  // One row is one talk. The second mayor row starts with variable 5 at 4, expects MayorOdrewold3
  // to run node 1, and after the answer 5002 wants variable 5 at 2 and 1500 gold. Rows that differ
  // only in the answer show what it decides: Tanthalas pays 1000 on 667 and nothing on -2, though
  // variable 20 becomes 1 both times.
  struct Case {
    int kind;
    int var, value, var2, value2;
    const char *talk;
    int node, result;
    int after_var, after_value, gold;
    const char *gift;
  } cases[] = {
      {8, 5, 0, 0, 0, "MayorOdrewold", 1, 5003, 5, 3, 0, nullptr},
      {8, 5, 4, 0, 0, "MayorOdrewold3", 1, 5002, 5, 2, 1500, nullptr},  // paid, then asked again
      {8, 5, 5, 0, 0, "MayorOdrewold3", 1, -2, 5, 6, 3000, nullptr},
      {8, 5, 6, 0, 0, "MayorOdrewold4", 1, 5002, 5, 2, 0, nullptr},
      {114, 5, 3, 11, 2, "Vanril", 1, -2, 11, 2, 0, nullptr},  // not before Grakhal paid
      {114, 5, 6, 11, 0, "Vanril2", 1, 666, 11, 1, 0, nullptr},
      {114, 5, 6, 11, 2, "Vanril4", 1, -2, 11, 3, 2500, nullptr},
      {35, 13, 1, 0, 0, "Ckarbol", 50, 666, 13, 1, 0, nullptr},
      {34, 16, 0, 13, 2, "Pico2", 1, 666, 16, 1, 0, "Scroll of fireball"},
      {34, 16, 0, 13, 1, "Pico", 1, 666, 16, 0, 0, nullptr},
      {34, 16, 2, 0, 0, "Pico", 40, -2, 16, 3, 0, "Letter to Genthar from Pico"},
      {85, 17, 1, 0, 0, "Thoi", 1, -2, 17, 2, 0, nullptr},
      {296, 25, 3, 0, 0, "Frederik", 60, -2, 25, 4, 0, nullptr},
      {296, 25, 0, 0, 0, "Frederik", 70, 666, 25, 0, 0, nullptr},
      {317, 26, 2, 0, 0, "Ratchyr", 70, -2, 26, 3, 12000, nullptr},
      {123, 20, 0, 0, 0, "Tanthalas", 60, 667, 20, 1, 1000, nullptr},
      {123, 20, 0, 0, 0, "Tanthalas", 60, -2, 20, 1, 0, nullptr},
      {51, 58, 2, 0, 0, "Yannick", 50, -2, 58, 3, 0, "Yannick's mushroom"},
      {322, 29, 0, 0, 0, "Alisa", 1, 666, 29, 1, 0, nullptr},
      {326, 36, 1, 0, 0, "Guanno", 60, -2, 36, 2, 3000, nullptr},
      {326, 31, 1, 0, 0, "Guanno", 50, 666, 31, 1, 0, nullptr},
      {374, 43, 0, 0, 0, "Remu", 1, 666, 43, 1, 0, "Remu's painting"},
      {374, 43, 2, 0, 0, "Remu", 70, -2, 43, 3, 4000, nullptr},
      {389, 45, 0, 0, 0, "Rikka", 1, 666, 45, 1, 0, nullptr},
      {371, 42, 2, 41, 0, "Elgar", 1, 666, 41, 1, 0, "Black mushroom"},
      {485, 54, 0, 0, 0, "Hidebor", 1, 666, 55, 24, 0, "Royal wine cellar's key"},
      {485, 54, 2, 0, 0, "Hidebor", 80, -2, 54, 3, 5000, "+2 Eternium dagger of mana"},
      {508, 61, 0, 0, 0, "Wardel", 1, -2, 61, 0, 0, nullptr},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.talk) + " node " + std::to_string(c.node));
    std::memset(quest_vars, 0, sizeof quest_vars);
    quest_vars[c.var] = c.value;
    // A value2 of 0 leaves the variable as it is, so rows with a single condition can fill both
    // fields with 0.
    quest_vars[c.var2] = c.value2 ? c.value2 : quest_vars[c.var2];
    party_gold = 0;
    clear_all_backpack_slots(characters[0]);
    person(0, c.kind, 41, 40, NPC_PEACEFUL);
    // Only the expected node exists in the file and it carries the tag, so the quest variable
    // stays 0 if the giver picks another file or node.
    write_nodes(c.talk, {{c.node, c.result, 1}});
    talk();
    EXPECT_EQ(quest_vars[quest_bank_account], 1) << "the node ran";
    EXPECT_EQ(quest_vars[c.after_var], c.after_value);
    EXPECT_EQ(party_gold, c.gold);
    // At least one, because the row does not say how many of the gift are given.
    if (c.gift) EXPECT_GE(carried(0, c.gift), 1) << c.gift;
  }
}

// The files are written with a tagged node 1, so a talk that wrongly started would leave its mark
// in the quest variable and use up the key.
TEST_F(QuestGivers, ValuesNoRowNamesAreSilent) {
  // Vanril after his last reward, Yannick and Hidebor past their quests, and
  // Wardel silenced: no conversation runs.
  struct Case {
    int kind, var, value;
    const char *talk;
  } cases[] = {{114, 11, 7, "Vanril5"}, {51, 58, 9, "Yannick"}, {485, 54, 5, "Hidebor"}, {508, 61, 1, "Wardel"},
               {122, 19, 1, "Tanthalas"}, {214, 23, 1, "Scotia"}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.talk);
    std::memset(quest_vars, 0, sizeof quest_vars);
    // Vanril looks at this variable before his own, and at 3 he would still give his first talk.
    // It is set before the row's variable so that the row has the last word.
    quest_vars[5] = 6;
    quest_vars[c.var] = c.value;
    person(0, c.kind, 41, 40, NPC_PEACEFUL);
    write_nodes(c.talk, {{1, -2, 1}});
    // The talk helper is not used here because it empties the script, and the check below needs to
    // find this one key still waiting.
    enter();
    talk_to_npc(41, 40);
    EXPECT_EQ(quest_vars[quest_bank_account], 0);
    EXPECT_EQ(platform::script().keys.size(), 1u) << "nobody asked for a key";
    platform::reset_script();
  }
}

// Day 3 gives the plain talk and day 5 the flower quest. Once that is running, Loran2 goes to node
// 40 when the party has five flowers and to node 50 when it has not; only node 50 is tagged.
TEST_F(QuestGivers, LoranCountsAndTakesFiveFlowers) {
  person(0, 30, 41, 40, NPC_PEACEFUL);
  write_nodes("Loran", {{1, -2, 1}});
  game_clock.total_days = 3;
  talk();
  EXPECT_EQ(quest_vars[quest_bank_account], 1) << "too early for the flowers: her plain talk";

  quest_vars[quest_bank_account] = 0;
  game_clock.total_days = 5;
  write_nodes("Loran2", {{1, 667, 0}, {40, 667, 0}, {50, -2, 1}});
  talk();
  EXPECT_EQ(quest_vars[quest_lotus_flowers], 1);

  living(3);
  // Five in slots 60 and above do not count.
  for (int s = 60; s < 65; ++s) characters[0].backpack[s] = make_item("Lotus flower", "Lotus flower", 0);
  talk();
  EXPECT_EQ(quest_vars[quest_bank_account], 1) << "node 50: not enough";
  // These must go before the real count, since carried looks through all slots and would find them
  // among the flowers left over.
  for (int s = 60; s < 65; ++s) clear_item(characters[0].backpack[s]);

  // Six over three members: five go, the sixth stays.
  characters[0].backpack[0] = make_item("Lotus flower", "Lotus flower", 0);
  characters[0].backpack[1] = make_item("Dagger", "Dagger", 0);
  characters[1].backpack[3] = make_item("Lotus flower", "Lotus flower", 0);
  characters[1].backpack[4] = make_item("Lotus flower", "Lotus flower", 0);
  characters[2].backpack[0] = make_item("Lotus flower", "Lotus flower", 0);
  characters[2].backpack[1] = make_item("Lotus flower", "Lotus flower", 0);
  characters[2].backpack[2] = make_item("Lotus flower", "Lotus flower", 0);
  // The flowers are taken member by member: one from the first, two from the second and two of the
  // third's three, which makes five and leaves one with the third. The dagger between them must
  // survive.
  talk();
  EXPECT_EQ(quest_vars[quest_lotus_flowers], 2);
  EXPECT_EQ(carried(0, "Lotus flower") + carried(1, "Lotus flower") + carried(2, "Lotus flower"), 1);
  EXPECT_EQ(carried(2, "Lotus flower"), 1);
  EXPECT_EQ(carried(0, "Dagger"), 1);
  EXPECT_EQ(carried(0, "Potion of heal critical wounds"), 3);
  EXPECT_EQ(carried(0, "Potion of rage"), 2);
  EXPECT_EQ(carried(0, "Elixir of strength"), 1);
}

// The daggers are spread over two members and one has a longer name, so the search must cover the
// party and not only the current member. A further removal finding nothing, with result 0, shows
// that both are gone.
TEST_F(QuestGivers, CkarbolTakesEveryDaggerAndPaysOnce) {
  living(4);
  characters[0].backpack[0] = make_item("+1 Yellow Dagger of speed", "Dagger", 0);
  characters[1].backpack[5] = make_item("Yellow Dagger", "Dagger", 0);
  // The current character's backpack is full: the mail goes to the next.
  current_character = 2;
  // Members 0 and 1 have free slots as well, yet the mail must land with member 3: the search for
  // room goes on from the current member and does not start over at the first.
  for (Item &item : characters[2].backpack) item = make_item("Stone", "Stone", 0);
  person(0, 35, 41, 40, NPC_PEACEFUL);
  write_nodes("Ckarbol", {{80, -2, 1}});
  talk();
  EXPECT_EQ(party_gold, 4000);
  EXPECT_EQ(quest_vars[quest_yellow_dagger], 2);
  EXPECT_EQ(remove_item_from_party("Yellow Dagger", 0), 0);
  EXPECT_EQ(carried(3, "Mithril ring mail"), 1);
}

// Carrying the letter opens node 20, which takes it and sets the plate variable to 9. The test
// then sets that variable to 1 by hand, the value at which node 50 hands over the plate and clears
// it.
TEST_F(QuestGivers, GentharTakesThePicosLetterAndLaterGivesThePlate) {
  characters[0].backpack[0] = make_item("Letter to Genthar from Pico", "Letter to Genthar from Pico", 1);
  person(0, 40, 41, 40, NPC_PEACEFUL);
  write_nodes("Genthar", {{20, 667, 1}});
  talk();
  EXPECT_EQ(quest_vars[quest_bank_account], 1);
  EXPECT_EQ(carried(0, "Letter to Genthar from Pico"), 0);
  EXPECT_EQ(quest_vars[quest_genthar_plate], 9);

  quest_vars[quest_bank_account] = 0;
  quest_vars[quest_genthar_plate] = 1;
  write_nodes("Genthar", {{50, -2, 1}});
  talk();
  EXPECT_EQ(quest_vars[quest_bank_account], 1);
  EXPECT_EQ(quest_vars[quest_genthar_plate], 0);
  // The letter left slot 0 free, so the plate is expected there.
  EXPECT_STREQ(characters[0].backpack[0].shown_name, "Genthar's light plate");
}

// Three talks with one giver: Thoi far away, Thoi beside the party with a fight, and Thoi beside
// the party with payment. The spy is created first so that it is in place when the fight is called
// for.
TEST_F(QuestGivers, ThuiFightsForThoiOrPays) {
  test::BattleSpy spy;
  // Thoi on the level but not next to the party: the brothers only ask.
  person(0, 82, 41, 40, NPC_PEACEFUL);
  person(1, 85, 60, 60, NPC_PEACEFUL);
  write_nodes("Thui1", {{1, 666, 0}});
  talk();
  EXPECT_EQ(quest_vars[quest_lost_brother], 1);

  // Thoi next to the party: the answer 666 is Thai's fight.
  level_npcs[1].x = 39;
  level_npcs[1].y = 40;
  write_nodes("Thui3", {{1, 666, 0}});
  write_nodes("Thui5", {{1, -2, 1}});
  // Two answers, because the fight lies between two conversations: 666 in Thui3 starts it and
  // Thui5 follows.
  talk(2);
  ASSERT_EQ(spy.calls().size(), 1u);
  EXPECT_EQ(spy.calls()[0].kind, 54);
  EXPECT_EQ(spy.calls()[0].side, 6) << "Thui stands east of the party";
  EXPECT_EQ(spy.calls()[0].group, group_scratch);
  EXPECT_EQ(quest_vars[quest_lost_brother], 3);
  EXPECT_EQ(quest_vars[quest_bank_account], 1);
  EXPECT_EQ(level_npcs[1].template_, 0) << "Thoi went with his brothers";
  // Thoi leaves the level as a person of his own, and his kind 85 is entered in the giver's battle
  // group instead.
  EXPECT_EQ(level_npcs[0].group[2], 85);

  // Any other answer: they pay.
  person(1, 85, 39, 40, NPC_PEACEFUL);
  write_nodes("Thui3", {{1, -2, 0}});
  talk();
  EXPECT_EQ(quest_vars[quest_lost_brother], 4);
  EXPECT_EQ(party_gold, 1450);
  EXPECT_EQ(level_npcs[0].battle_kind, 44);
}

TEST_F(QuestGivers, TheBaronPaysForCharleneAndWalksOff) {
  // The reference points at the slot itself, so her state after the talk can be read through it.
  // She must be following for the baron to choose node 20.
  LevelNpc &charlene = person(1, 194, 40, 41, NPC_FOLLOWING);
  person(0, 122, 41, 40, NPC_PEACEFUL);
  write_nodes("Tanthalas", {{20, 666, 1}});
  talk();
  EXPECT_EQ(party_gold, 1000);
  EXPECT_EQ(quest_vars[quest_baron_tanthalas], 1);
  EXPECT_EQ(charlene.state, NPC_PEACEFUL);
  // The goal (10, 39) is the first of the two walked in the npc events test, where reaching the
  // second raises the quest variable from 1 to 2.
  EXPECT_EQ(npc_goals[0].mode, 1);
  EXPECT_EQ(npc_goals[0].x, 10);
  EXPECT_EQ(npc_goals[0].y, 39);
}

// She is spoken to in slot 0, but a second person of kind 120 stands well away from the party.
// Checking the new kind 194 on one and the following state on the other shows that the answer
// changes more than the slot spoken to.
TEST_F(QuestGivers, CharleneFollowsWhenAsked) {
  person(0, 120, 41, 40, NPC_PEACEFUL);
  person(1, 120, 50, 50, NPC_PEACEFUL);
  write_nodes("Charlene", {{1, 666, 0}});
  talk();
  EXPECT_EQ(level_npcs[0].template_, 194);
  EXPECT_EQ(level_npcs[1].state, NPC_FOLLOWING);
}

// With the catacombs variable at 2 he starts at node 70, pays 8000 gold and moves the variable to
// 3. The boots are looked up by shown name in slot 0, the first free one.
TEST_F(QuestGivers, VoskerRewardsWithoutServing) {
  quest_vars[quest_catacombs] = 2;
  person(0, 336, 41, 40, NPC_PEACEFUL);
  write_nodes("Vosker", {{70, 666, 1}});
  talk();
  EXPECT_EQ(quest_vars[quest_catacombs], 3);
  EXPECT_EQ(party_gold, 8000);
  EXPECT_STREQ(characters[0].backpack[0].shown_name, "Strange boots");
  EXPECT_TRUE(platform::script().keys.empty());
}

// Answer 669 shows the map in the middle of the talk, so the keys must come as ENTER, ESC, ENTER,
// which the talk helper cannot queue. The mark is a cross of five cells around (92, 46), and
// neither the party's place nor its level may change on the way.
TEST_F(QuestGivers, VoskerMarksTheCatacombsOnTheLevelThePartyIsOn) {
  person(0, 336, 41, 40, NPC_PEACEFUL);
  write_nodes("Vosker", {{1, 669, 0}, {60, -2, 1}});
  enter();
  platform::script_key(KEY_ESC, 27);  // the map
  enter();
  talk_to_npc(41, 40);
  platform::reset_script();
  EXPECT_EQ(quest_vars[quest_catacombs], 1);
  EXPECT_EQ(quest_vars[quest_bank_account], 1);
  for (auto [x, y] : {std::pair{92, 46}, {91, 46}, {93, 46}, {92, 45}, {92, 47}})
    EXPECT_EQ(explored_cells[cell_index(x, y)], 1) << x << "," << y;
  EXPECT_EQ(party_x, 40);
  EXPECT_EQ(current_level, 20);
}

// Both nodes stand in one file and only node 70 is tagged, so the marker tells which was chosen.
// In the second talk it has to stay 0, and the quest variable reaching 2 rules out that no talk
// ran at all.
TEST_F(QuestGivers, VenlaRewardsTheOrb) {
  quest_vars[quest_elven_orb] = 1;
  person(0, 325, 41, 40, NPC_PEACEFUL);
  write_nodes("Venla", {{70, -2, 1}, {80, -2, 0}});
  talk();
  EXPECT_EQ(quest_vars[quest_bank_account], 1) << "no orb: node 70";
  EXPECT_TRUE(is_empty_item(characters[0].backpack[0]));

  quest_vars[quest_bank_account] = 0;
  characters[0].backpack[0] = make_item("The orb of elven gods", "Orb", 0);
  talk();
  EXPECT_EQ(quest_vars[quest_bank_account], 0) << "node 80";
  EXPECT_EQ(quest_vars[quest_elven_orb], 2);
  // Four filled slots are the four rewards alone; a fifth would mean that the orb was kept.
  int items = 0;
  for (const Item &item : characters[0].backpack) items += is_empty_item(item) ? 0 : 1;
  EXPECT_EQ(items, 4) << "three books and an elixir, the orb gone";
}

// The first talk uses node 1 and the second node 100. The three quest variables are put back
// before each, so the second talk has to change them again and cannot pass on what the first one
// left.
TEST_F(QuestGivers, GaneshaRearmsGuannoAndOpensTheWayEachTime) {
  person(0, 349, 41, 40, NPC_PEACEFUL);
  write_nodes("Ganesha", {{1, 666, 0}, {100, 666, 0}});
  level_map[cell_index(81, 30)] = 200;
  for (int k = 0; k < 2; ++k) {
    quest_vars[quest_scotia_the_witch] = 0;
    quest_vars[quest_guanno_reward] = 2;
    quest_vars[quest_dwarves_gold] = 1;
    talk();
    EXPECT_EQ(quest_vars[quest_guanno_reward], 1);
    EXPECT_EQ(quest_vars[quest_dwarves_gold], 0);
    EXPECT_EQ(quest_vars[quest_scotia_the_witch], 1);
  }
  EXPECT_EQ(level_map[cell_index(81, 30)], 202u);
  // Checked after both talks: 2500 in total means that the second paid nothing.
  EXPECT_EQ(party_gold, 2500) << "his first gold once";
  EXPECT_NE(std::string(message_buffer).find("Mo-molg-kaba!"), std::string::npos);
}

// The painting is in the backpack during the talk and must still be there afterwards, while the
// 18000 gold and the step from 2 to 3 come through.
TEST_F(QuestGivers, GaloriPaysBeforeTheTalkAndKeepsNoPainting) {
  quest_vars[quest_icemen] = 2;
  characters[0].backpack[0] = make_item("Remu's painting", "Remu's painting", 0);
  person(0, 380, 41, 40, NPC_PEACEFUL);
  write_nodes("Galori", {{100, -2, 1}});
  talk();
  EXPECT_EQ(quest_vars[quest_bank_account], 1);
  EXPECT_EQ(party_gold, 18000);
  EXPECT_EQ(quest_vars[quest_icemen], 3);
  EXPECT_EQ(carried(0, "Remu's painting"), 1);
}

// An exchange: with the variable at 1 and the idol carried, node 90 runs, the idol goes, the
// amulet comes and the variable moves to 2.
TEST_F(QuestGivers, CalmaTakesTheIdolForTheAmulet) {
  quest_vars[quest_idol_of_ra] = 1;
  characters[0].backpack[0] = make_item("Idol of Ra", "Idol", 0);
  person(0, 388, 41, 40, NPC_PEACEFUL);
  write_nodes("Calma", {{90, -2, 1}});
  talk();
  EXPECT_EQ(quest_vars[quest_bank_account], 1);
  EXPECT_EQ(quest_vars[quest_idol_of_ra], 2);
  EXPECT_EQ(carried(0, "Idol of Ra"), 0);
  EXPECT_EQ(carried(0, "The Devotee's Amulet"), 1);
}

TEST_F(QuestGivers, RikkasRewardFillsTheBackpackAndTheRestIsLost) {
  quest_vars[quest_cannibals] = 2;
  // The backpack holds 200 items, so 195 stones leave five free slots for nine rewards. The gold
  // and the quest step must still come through although four items find no room.
  for (int s = 0; s < 195; ++s) characters[0].backpack[s] = make_item("Stone", "Stone", 0);
  person(0, 389, 41, 40, NPC_PEACEFUL);
  write_nodes("Rikka", {{60, 667, 0}});
  talk();
  EXPECT_EQ(quest_vars[quest_cannibals], 3);
  EXPECT_EQ(party_gold, 10000);
  int items = 0;
  for (const Item &item : characters[0].backpack) items += is_empty_item(item) ? 0 : 1;
  EXPECT_EQ(items, 200) << "five of the nine fit";
  EXPECT_EQ(carried(0, "Wand of ice storm"), 0) << "the last is lost";
}

// The first talk takes node 70, gives the reward and moves the variable from 1 to 2. At 2 the
// giver goes to node 80, the only tagged one, and the count of four mushrooms must not grow.
TEST_F(QuestGivers, ElgarRewardsOnce) {
  quest_vars[quest_mushroom_groups_defeated] = 5;
  quest_vars[quest_mushroom_men] = 1;
  person(0, 371, 41, 40, NPC_PEACEFUL);
  write_nodes("Elgar", {{70, -2, 0}, {80, -2, 1}});
  talk();
  EXPECT_EQ(quest_vars[quest_mushroom_men], 2);
  EXPECT_EQ(carried(0, "Black mushroom"), 4);
  EXPECT_EQ(carried(0, "Glowing fungus"), 2);
  talk();
  EXPECT_EQ(quest_vars[quest_bank_account], 1) << "node 80 next time";
  EXPECT_EQ(carried(0, "Black mushroom"), 4);
}

}  // namespace
