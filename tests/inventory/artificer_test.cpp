// The artificer's order: the name made from the five choices, its price,
// cancelling, too little gold, a full backpack, and the gold taken only
// once the item lies in the backpack.
#include <cstring>
#include <string>
#include <vector>

#include "inventory/artificer.h"
#include "inventory/item_prices.h"
#include "inventory_fixture.h"

namespace {

using test::still_open;

class Artificer : public test::InventoryTest {
 protected:
  // Picks entry i of each of the five lists, then answers the price.
  int order(std::vector<int> entries, int answer, int box_read = -1) {
    platform::reset_script();
    for (int i : entries) {
      for (int n = 0; n < i; n++) platform::script_key(KEY_DOWN, 0);
      platform::script_key(KEY_ENTER, 13);
    }
    if (answer) test::press(answer);
    platform::script().snapshot_at_read = box_read;
    int result = still_open;
    try {
      result = artificer_shop();
    } catch (const platform::ScriptExhausted &) {
    }
    return result;
  }
  // The price the artificer asks for a name with that bonus.
  static int cost_of(const char *name, int bonus) {
    trading_character = 0;
    current_character = 8;
    const int price = item_price(name, 0);
    current_character = 0;
    const int cost = 2 * (price + 3000 * bonus);
    return cost < 10000 ? 10000 : cost;
  }
  // Keys read before the price question: the entries and the Enter of each list.
  static int keys_before_answer(const std::vector<int> &entries) {
    int n = 0;
    for (int i : entries) n += i + 1;
    return n;
  }
};

TEST_F(Artificer, TheNameIsMadeFromTheChoicesAndTheGoldGoesWithTheItem) {
  struct Case {
    std::vector<int> entries;  // kind, base, bonus, material, power
    const char *name;
    int bonus;
  } cases[] = {
      {{1, 4, 0, 0, 0}, "Full plate", 0},
      {{1, 4, 0, 3, 0}, "Eternium full plate", 0},
      {{0, 1, 2, 2, 10}, "+2 Mithril broadsword of stunning", 2},
      {{3, 0, 10, 1, 7}, "+10 Iron helmet of health", 10},
      {{2, 2, 0, 0, 5}, "Tower shield of tolerance", 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    fresh(0);
    const int cost = cost_of(c.name, c.bonus);
    party_gold = cost + 7;
    EXPECT_EQ(order(c.entries, 'y'), 0);
    EXPECT_EQ(party_gold, 7);
    EXPECT_TRUE(carries(0, c.name));
    EXPECT_STREQ(pack(0, 0).shown_name, c.name) << "the work shows its true name";
    EXPECT_EQ(trading_character, 0) << "priced with the buyer's Trading";
  }
  // A plain order costs at least 10000, and every bonus point 6000 more.
  EXPECT_EQ(cost_of("Full plate", 0), 10000);
  ASSERT_GT(cost_of("+10 Iron helmet of health", 0), 10000);
  EXPECT_EQ(cost_of("+10 Iron helmet of health", 10) - cost_of("+10 Iron helmet of health", 0), 60000);
}

TEST_F(Artificer, StunningAndParalysingAreForWeaponsOnly) {
  // Ten steps down the other kinds' list of ten powers come back to the first.
  fresh(0);
  party_gold = 100000;
  EXPECT_EQ(order({2, 2, 0, 0, 10}, 'y'), 0);
  EXPECT_TRUE(carries(0, "Tower shield"));
  fresh(0);
  EXPECT_EQ(order({0, 0, 0, 0, 11}, 'y'), 0);
  EXPECT_TRUE(carries(0, "Sabre of paralysing"));
}

TEST_F(Artificer, CancellingRefusingAndDecliningChangeNothing) {
  party_gold = 100000;
  for (size_t lists = 0; lists < 5; lists++) {
    SCOPED_TRACE(lists);
    platform::reset_script();
    for (size_t l = 0; l < lists; l++) platform::script_key(KEY_ENTER, 13);
    platform::script_key(KEY_ESC, 27);
    EXPECT_EQ(artificer_shop(), -1);
  }
  EXPECT_EQ(used_slots(0), 0);
  std::vector<int> plain = {1, 4, 0, 0, 0};
  EXPECT_EQ(order(plain, 'n'), 0);
  EXPECT_EQ(party_gold, 100000);
  EXPECT_EQ(used_slots(0), 0);

  party_gold = 9999;
  EXPECT_EQ(order(plain, 'q', keys_before_answer(plain)), 0);
  EXPECT_TRUE(box_shows("'Full plate' costs 10000 gold pieces. You don't have that much."));
  EXPECT_EQ(party_gold, 9999);
  // With no room for the work there is no order, and nothing is paid.
  party_gold = 100000;
  fill_backpack(0, 199);
  EXPECT_EQ(order(plain, 'q', keys_before_answer(plain)), 0);
  EXPECT_TRUE(box_shows("There's no room in Ann's backpack."));
  EXPECT_EQ(party_gold, 100000);
  EXPECT_FALSE(carries(0, "Full plate"));
}

}  // namespace
