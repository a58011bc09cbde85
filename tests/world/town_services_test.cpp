// The people who serve in the towns: each runs its own conversation, and the
// answers open healing, raising the dead, the bank, the traders' goods and
// the trainers, each at its price and with its refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "characters/backpack.h"
#include "characters/experience.h"
#include "characters/skills.h"
#include "inventory/shops.h"
#include "inventory/trade_state.h"
#include "inventory_screen/inventory_screen.h"
#include "items/item_operations.h"
#include "world/service_fixture.h"

namespace {

using service_test::Node;
using service_test::ServiceTest;

class TownServices : public ServiceTest {};

// Each kind gets a talk file under its own name with one node in it. Finding the account flag at 1
// and the ENTER used up shows that the person opened that file and ran the node.
TEST_F(TownServices, EveryServicePersonRunsTheirOwnConversation) {
  struct Case {
    int kind;
    const char *talk;
  } cases[] = {
      {10, "Rolf"},     {11, "Abal"},      {12, "Doug"},      {13, "Shiraki"},  {16, "AhrKua"},
      {24, "Shukari"},  {33, "Balikor"},   {36, "Pako"},      {39, "Harzig"},   {41, "Legarth"},
      {50, "Bolok"},    {68, "Marghot"},   {89, "Ghumak"},    {313, "MarketPlaceSalesMan"},
      {319, "Anvar"},   {320, "Hekla"},    {321, "Trulieth"}, {323, "Molok"},   {324, "Zaska"},
      {327, "Limako"},  {328, "Malporo"},  {329, "Serbh"},    {330, "Turako"},  {331, "Graham"},
      {332, "Bello"},   {333, "Nibon"},    {334, "Raiska"},   {335, "Bombay"},  {338, "Lanco"},
      {339, "Spanky"},  {340, "Tukki"},    {341, "Ibrahim"},  {345, "MarketPlaceSalesMan"},
      {346, "MarketPlaceSalesMan"},        {350, "Bugil"},    {351, "Avil"},    {355, "Mylai"},
      {375, "Razva"},   {376, "Dnalnib"},  {377, "Anvar"},    {378, "Nibon"},   {379, "Tornes"},
      {381, "Serbh"},   {382, "Jacob"},    {383, "Caver"},    {384, "Urbo"},    {385, "Tyfko"},
      {386, "Gafga"},   {387, "Serbh"},    {390, "Wiljam"},   {431, "Theb"},    {432, "Ebuh"},
      {433, "Greg"},    {450, "Gulle"},    {452, "Henric"},   {491, "Ramen"},   {500, "Henri"},
      {506, "Hakke"},
  };
  for (const Case &c : cases) {
    write_nodes(c.talk, {{1, -2, 1}});
    server(c.kind);
    quest_vars[quest_bank_account] = 0;
    enter();
    talk();
    EXPECT_EQ(quest_vars[quest_bank_account], 1) << c.kind << " " << c.talk;
    EXPECT_TRUE(all_keys_read()) << c.kind;
    // The file goes away with its case, so a later person who opened the wrong name could not pass
    // on a conversation left by an earlier one.
    std::remove((std::string("Talk/") + c.talk + ".tlk").c_str());
  }
}

// result is the number put in node 1 to choose a service, and the same number can mean different
// services for different kinds. price is what the service costs, not the gold needed: the party
// must own at least one coin more.
struct HealerCase {
  int kind;
  const char *talk;
  int result;
  int price;
};
// Jacob heals on 667 and raises on 668, one higher than AhrKua, because his 666 opens
// identification, as a later test checks.
const HealerCase healing[] = {
    {16, "AhrKua", 666, 20}, {385, "Tyfko", 666, 20}, {382, "Jacob", 667, 20}, {41, "Legarth", 666, 30}};
const HealerCase raising[] = {
    {16, "AhrKua", 667, 500}, {385, "Tyfko", 667, 500}, {382, "Jacob", 668, 500}, {41, "Legarth", 667, 600}};

// Every healer is tried twice, with exactly the price and with one coin more. For AhrKua 20 gold
// is refused and stays 20, while 21 gold heals the party and leaves 1.
TEST_F(TownServices, HealingNeedsMoreGoldThanItsPriceAndHealsTheLiving) {
  for (const HealerCase &c : healing) {
    SCOPED_TRACE(c.talk);
    write_nodes(c.talk, {{1, c.result}});
    server(c.kind);
    characters[0].hit_points = 3;
    party_gold = c.price;
    message_buffer[0] = '\0';
    enter();
    talk();
    EXPECT_EQ(party_gold, c.price);
    EXPECT_EQ(characters[0].hit_points, 3);
    // Legarth's refusal waits among the messages, with its tab; the others'
    // is shown at once.
    EXPECT_STREQ(message_buffer, c.kind == 41 ? "Not enough\tmoney. " : "");

    party_gold = c.price + 1;
    message_buffer[0] = '\0';
    enter();
    talk();
    EXPECT_EQ(party_gold, 1);
    EXPECT_STREQ(message_buffer, "Your party is being healed. ");
    EXPECT_EQ(characters[0].hit_points, characters[0].max_hit_points);
    EXPECT_EQ(characters[2].hit_points, characters[2].max_hit_points);
    // characters[1] is dead and stays so: healing neither gives the dead hit points nor clears the
    // flag.
    EXPECT_EQ(characters[1].hit_points, 0);
    EXPECT_EQ(characters[1].dead, 1);
    EXPECT_TRUE(all_keys_read());
  }
}

TEST_F(TownServices, RaisingTheDeadOffersOnlyTheDeadAndCostsItsPrice) {
  for (const HealerCase &c : raising) {
    SCOPED_TRACE(c.talk);
    write_nodes(c.talk, {{1, c.result}});
    server(c.kind);
    // Puts a dead Bea back into slot 1, because the healer of the previous case raised her.
    member(1, "Bea", 1);
    party_gold = c.price;
    message_buffer[0] = '\0';
    enter();  // with exactly the price there is no question at all
    talk();
    EXPECT_EQ(party_gold, c.price);
    EXPECT_EQ(characters[1].dead, 1);
    EXPECT_STREQ(message_buffer, c.kind == 41 ? "" : "Not enough money. ");
    EXPECT_TRUE(all_keys_read());

    party_gold = c.price + 1;
    enter();
    platform::script_key(KEY_1, '1');  // Ann lives: ENTER on her does nothing
    enter();
    // The number keys count members from 1 and the array from 0, so key 2 moves the choice to
    // characters[1], who is dead and is raised by the next ENTER.
    platform::script_key(KEY_2, '2');
    enter();
    talk();
    EXPECT_EQ(characters[1].dead, 0);
    EXPECT_EQ(party_gold, 1);
    EXPECT_TRUE(all_keys_read());
  }
}

TEST_F(TownServices, LeavingTheQuestionRaisesNobodyAndOnlyLegarthKeepsHisPrice) {
  for (const HealerCase &c : raising) {
    SCOPED_TRACE(c.talk);
    write_nodes(c.talk, {{1, c.result}});
    server(c.kind);
    party_gold = c.price + 1;
    enter();
    esc();
    talk();
    EXPECT_EQ(characters[1].dead, 1);
    // From 601 gold Legarth leaves 1 even though ESC raised nobody; from 501 gold the other three
    // leave the whole 501.
    EXPECT_EQ(party_gold, c.kind == 41 ? 1 : c.price + 1);
    EXPECT_TRUE(all_keys_read());
  }
}

// Both empty slots carry the dead flag and the party has one coin more than the price, so neither
// life nor money can be the ground for refusing. The name #NOTHING has to rule them out.
TEST_F(TownServices, AnEmptySlotOfAOneCharacterGameIsNobodyToRaise) {
  std::strcpy(characters[1].name, "#NOTHING");
  std::strcpy(characters[2].name, "#NOTHING");
  characters[2].dead = 1;
  last_chosen_member = 1;  // the chooser cannot move in such a game
  write_nodes("AhrKua", {{1, 667}});
  server(16);
  party_gold = 501;
  enter();
  enter();
  talk();
  EXPECT_EQ(characters[1].dead, 1);
  EXPECT_EQ(party_gold, 501);
}

TEST_F(TownServices, TheEldersAndJacobIdentifyAndRamenHiresOut) {
  for (int kind : {68, 382}) {
    SCOPED_TRACE(kind);
    write_nodes(kind == 68 ? "Marghot" : "Jacob", {{1, 666}});
    server(kind);
    // Starts from a value other than the expected one, so the final check holds only if this talk
    // set the mode.
    inventory_mode = -1;
    enter();
    esc();
    talk();
    EXPECT_TRUE(all_keys_read());
    EXPECT_EQ(inventory_mode, inventory_identify_for_gold);
  }
  std::strcpy(mercenary_templates[0].Name, "Waldemar the mercenary");
  write_nodes("Ramen", {{1, 666}});
  server(491);
  enter();
  platform::script_key(KEY_H, 'h');
  esc();
  talk();
  EXPECT_TRUE(all_keys_read());
  EXPECT_STREQ(hired_mercenaries[0].Name, "Waldemar the mercenary");
  // The hired list is global and outlasts the test, so the slot is emptied again by clearing its
  // name.
  hired_mercenaries[0].Name[0] = '\0';
}

class Bank : public ServiceTest {
 protected:
  double &account() { return characters[0].values[VALUE_BANK_BALANCE]; }
  // Runs one whole talk with the banker: the first ENTER takes the answer, then the amount is
  // typed and confirmed, or ESC leaves the entry when typed is null. An empty string differs from
  // null, for it is still confirmed with ENTER. The keys are queued before talk() because the
  // conversation reads them while it runs.
  void ask(int result, const char *typed) {
    write_nodes("Bello", {{1, result}});
    server(332);
    message_buffer[0] = '\0';
    enter();
    if (typed) {
      platform::script_text(typed);
      enter();
    } else {
      esc();
    }
    talk();
    EXPECT_TRUE(all_keys_read());
  }
};

// Leading digits count and the rest is dropped, so 12abc deposits 12. An empty entry, a negative
// number or plain letters end it silently, while 101 out of 100 gold is refused aloud. The last
// number is far too long for an int and must be refused as too much, not wrap to something small.
TEST_F(Bank, ADepositIsTheNumberTheEntryStartsWith) {
  struct Case {
    const char *typed;  // null: ESC
    int deposited;
    const char *said;
  } cases[] = {
      {"12abc", 12, "Bob says: Thank you very much! "},
      {"abc", 0, ""},
      {"-5", 0, ""},
      {"", 0, ""},
      {nullptr, 0, ""},
      {"100", 100, "Bob says: Thank you very much! "},
      {"101", 0, "Bob says: You don't seem to have that much. "},
      {"99999999999999999999999999", 0, "Bob says: You don't seem to have that much. "},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.typed ? c.typed : "ESC");
    party_gold = 100;
    account() = 0.0;
    ask(666, c.typed);
    EXPECT_EQ(party_gold, 100 - c.deposited);
    EXPECT_EQ(account(), c.deposited);
    EXPECT_STREQ(message_buffer, c.said);
  }
}

// The account can hold a fraction of a coin, but only whole coins are paid out. Of 1234.9 the most
// that can be drawn is 1234, which brings 5 gold to 1239 and leaves 0.9; 1235 is refused and
// changes nothing.
TEST_F(Bank, AWithdrawalTakesWholeCoinsUpToTheAccount) {
  party_gold = 5;
  account() = 1234.9;
  ask(667, "1235");
  EXPECT_STREQ(message_buffer, "Bob says: Oh, you don't have enough money in your account. ");
  EXPECT_EQ(party_gold, 5);
  ask(667, "1234");
  EXPECT_STREQ(message_buffer, "Bob says: Here you are! ");
  EXPECT_EQ(party_gold, 1239);
  // Taking 1234 from 1234.9 does not give exactly 0.9 in a double, so a tiny difference is
  // allowed.
  EXPECT_NEAR(account(), 0.9, 1e-9);
}

TEST_F(Bank, AnOpenAccountIsGreetedFromItsOwnNode) {
  quest_vars[quest_bank_account] = 1;
  write_nodes("Bello", {{30, -2}});
  server(332);
  enter();
  talk();
  EXPECT_TRUE(all_keys_read());  // node 1 does not exist: only node 30 reads the key
}

TEST_F(TownServices, TradersSellTheirGoodsAsNewItemsThatNeverRunOut) {
  struct Case {
    int kind;
    const char *talk;
    int result;
    std::vector<std::string> goods;
  } cases[] = {
      {12, "Doug", 666, {"Basic meal", "Royal meal", "Food ration"}},
      {12, "Doug", 667, {"Bottle of wine", "Pint of beer", "Bottle of water"}},
      {330, "Turako", 667, {"Bottle of wine", "Pint of beer", "Bottle of water"}},
      {33, "Balikor", 666, {"Basic meal", "Royal meal", "Food ration"}},
      {329, "Serbh", 666, {"Basic meal", "Royal meal", "Food ration"}},
      {381, "Serbh", 667, {"Bottle of wine", "Pint of beer", "Bottle of water"}},
      {387, "Serbh", 666, {"Basic meal", "Royal meal", "Food ration"}},
      {319, "Anvar", 667, {"Bottle of wine", "Pint of beer", "Bottle of water"}},
      {377, "Anvar", 666, {"Basic meal", "Royal meal", "Food ration"}},
      {351, "Avil", 666, {"Basic meal"}},
      {351, "Avil", 667, {"Pint of beer", "Bottle of water", "Bottle of booze"}},
      {50, "Bolok", 666, {"Basic meal", "Food ration"}},
      {50, "Bolok", 667, {}},
      {331, "Graham", 666, {"Basic meal", "Food ration"}},
      {313, "MarketPlaceSalesMan", 666, {"Carrot", "Cabbage", "Cucumber"}},
      {345, "MarketPlaceSalesMan", 666, {"Fish"}},
      {346, "MarketPlaceSalesMan", 666, {"Chicken", "Pork", "Beef"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.talk) + " " + std::to_string(c.result));
    // What an earlier trade left in record 8 is not sold with the goods.
    Item stale = make_item("Pint of beer", "Pint of beer", 9);
    // The leftover has a flag and 9 charges. The goods must come out with no flags and 0 charges,
    // so writing just new names over an old slot would fail.
    std::strcpy(stale.flags, "\x02");
    characters[pseudo_record].backpack[0] = stale;
    // Slot 120 lies far past the longest list of three goods, so finding it empty shows that the
    // record was cleared beyond the slots that were refilled.
    characters[pseudo_record].backpack[120] = make_item("Rusty key", "Rusty key", 0);
    write_nodes(c.talk, {{1, c.result}});
    server(c.kind);
    current_character = 2;
    service_code = 0;
    enter();
    // Bolok's 667 opens no trade, so there is no screen to leave and no key is scripted for one.
    if (!c.goods.empty()) esc();
    talk();
    EXPECT_TRUE(all_keys_read());
    EXPECT_EQ(current_character, 2);
    EXPECT_EQ(trade_mode, 0);
    EXPECT_EQ(current_shop, -1);
    if (c.goods.empty()) continue;
    EXPECT_EQ(service_code, c.kind);
    EXPECT_STREQ(trader_name, "Bob");
    const Item *pack = characters[pseudo_record].backpack;
    for (size_t i = 0; i < c.goods.size(); ++i) {
      EXPECT_EQ(pack[i].name, c.goods[i]);
      EXPECT_EQ(pack[i].shown_name, c.goods[i]);
      EXPECT_EQ(pack[i].charges, 0);
      EXPECT_STREQ(pack[i].flags, "");
    }
    EXPECT_STREQ(pack[c.goods.size()].name, "");
    EXPECT_STREQ(pack[120].name, "");
  }
}

// Graham and Bolok sell the same meal; only Graham's price follows a shop
// row's factor (row 18 sells for less), and only during his trade.
TEST_F(TownServices, GrahamsGoodsArePricedWithHisShopRow) {
  init_shops();
  characters[0].attributes[0] = characters[0].attributes[1] = 15;  // strong enough to carry a meal
  int spent[2];
  const int kinds[2] = {50, 331};
  const char *talks[2] = {"Bolok", "Graham"};
  for (int i = 0; i < 2; ++i) {
    write_nodes(talks[i], {{1, 666}});
    server(kinds[i]);
    party_gold = 100;
    enter();
    space();
    platform::script_key(KEY_Y, 'y');
    esc();
    talk();
    EXPECT_TRUE(all_keys_read());
    EXPECT_EQ(current_shop, -1);
    // ENTER opened the trade, SPACE and Y bought the meal and ESC left, so the gold missing from
    // 100 is the price of one meal. Index 0 is Bolok, index 1 Graham.
    spent[i] = 100 - party_gold;
    EXPECT_GE(find_backpack_item(0, "Basic meal"), 0) << talks[i];
    EXPECT_STREQ(characters[pseudo_record].backpack[0].name, "Basic meal") << "the meal stays on offer";
  }
  // Without this check a meal that cost nothing would pass as the cheaper one.
  EXPECT_GT(spent[1], 0);
  EXPECT_LT(spent[1], spent[0]);
}

class Trainers : public ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    characters[0].values[skill_value_entry(SKILL_SWORD)] = 150.0;
    characters[0].values[skill_value_entry(SKILL_MAGIC)] = 150.0;
    characters[0].values[skill_value_entry(SKILL_TOUGHNESS)] = 150.0;
  }
  // The upgrade mode and points are globals, so they go back to their resting values even when a
  // test stops halfway.
  void TearDown() override {
    upgrade_mode = UPGRADE_BROWSE;
    upgrade_points = 0;
    ServiceTest::TearDown();
  }
  // Looks through the skill list that the last upgrade screen left behind, which can still be read
  // once the talk is over.
  static bool listed(int skill) {
    for (int i = 0; i < skill_list_count; ++i)
      if (skill_list[i].id == skill) return true;
    return false;
  }
};

// The skill not offered to Spanky's pupils is the sword that Lanco taught just before, so a list
// kept from the previous case would be caught. current_character starts at 2 to show that choosing
// Ann, number 0, does not last beyond the talk.
TEST_F(Trainers, EachTrainerOffersHisOwnSkillsToTheChosenMember) {
  struct Case {
    int kind;
    const char *talk;
    int offered, not_offered;
  } cases[] = {{338, "Lanco", SKILL_SWORD, SKILL_MAGIC},
               {339, "Spanky", SKILL_MAGIC, SKILL_SWORD},
               {452, "Henric", SKILL_TOUGHNESS, SKILL_SWORD}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.talk);
    write_nodes(c.talk, {{1, 666}});
    server(c.kind);
    current_character = 2;
    last_chosen_member = 0;
    enter();
    enter();  // Ann
    esc();    // leaves the upgrade screen
    talk();
    EXPECT_TRUE(all_keys_read());
    EXPECT_TRUE(listed(c.offered));
    EXPECT_FALSE(listed(c.not_offered));
    EXPECT_EQ(upgrade_mode, UPGRADE_BROWSE);
    EXPECT_EQ(upgrade_points, 0);
    EXPECT_EQ(current_character, 2);
  }
}

TEST_F(Trainers, AnUpgradeCostsItsPriceAndHenricRescalesTheToughened) {
  write_nodes("Henric", {{1, 666}});
  server(452);
  // Worked out before the talk, because buying raises the skill that the price depends on. A
  // toughness of 150 gives (150 - 100) * 20 + 800 = 1800, and the 7 coins added below must remain.
  const int price = static_cast<int>((characters[0].get_skill(SKILL_TOUGHNESS) - 100.0) * 20.0 + 800.0);
  const double before = characters[0].values[skill_value_entry(SKILL_TOUGHNESS)];
  party_gold = price + 7;
  characters[0].max_hit_points = 1;
  characters[0].hit_points = 1;
  enter();
  enter();  // Ann
  enter();  // buys Toughness
  esc();
  talk();
  EXPECT_TRUE(all_keys_read());
  EXPECT_EQ(party_gold, 7);
  EXPECT_GT(characters[0].values[skill_value_entry(SKILL_TOUGHNESS)], before);
  EXPECT_NE(characters[0].max_hit_points, 1);  // the maxima were recomputed
}

TEST_F(Trainers, LeavingTheQuestionTrainsNobody) {
  write_nodes("Lanco", {{1, 666}});
  server(338);
  current_character = 2;
  enter();
  esc();
  talk();
  EXPECT_TRUE(all_keys_read());
  EXPECT_EQ(current_character, 2);
  EXPECT_EQ(upgrade_mode, UPGRADE_BROWSE);
}

}  // namespace
