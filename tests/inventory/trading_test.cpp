// Buying and selling on the trade screen with every kind of price factor,
// the traders whose goods never run out, the refusals, picking up from the
// ground list and the battle's pick-up.
#include <cstring>

#include "base/utilities.h"
#include "battle/battle_pick_up.h"
#include "inventory/shops.h"
#include "item_use_fixture.h"

namespace {

using test::named;
using test::still_open;

// Types whose prices the rules keep as they are (no trading adjustment).
const std::string priced_types = std::string(test::item_fixture_source()) + R"(
type "Widget"    price 101 weight 1 hidden
type "Trinket"   price 7   weight 1 hidden
type "Knick"     price 20  weight 1 hidden
type "Treasure"  price 100001 weight 1 hidden
type "Hoard"     price 100000 weight 1 hidden
)";

// Plays purchases, sales and pick-ups through scripted keys and compares the party's gold, the
// backpacks and the goods left over. Trade() and sell() set the trade globals and then run the
// screen, the first on the wares in record 8, the second on member 0's backpack. The shop row
// picks the price factor, and the service code decides whether goods run out and whether the
// trader buys at all. The battle tests call battle_pick_up() directly and also count the action
// points spent.
class Trading : public test::InventoryTest {
 protected:
  void SetUp() override {
    InventoryTest::SetUp();
    test::load_item_types_from(priced_types.c_str());
    init_shops();
    party_gold = 1000;
  }
  // The trader's wares in record 8 and the trade screen opened on them.
  int trade(std::initializer_list<const char *> wares, std::initializer_list<int> keys, int shop, int service = 0,
            int box_read = -1) {
    // Wares left from an earlier call would keep slot 0, the one the keys buy from and the tests
    // look at.
    for (Item &item : characters[8].backpack) clear_item(item);
    for (const char *w : wares) add_item(8, named(w));
    trade_mode = 1;
    current_shop = shop;
    service_code = service;
    trading_character = 10;  // prices as they stand
    current_character = 8;
    const int result = run(0, keys, box_read);
    return result;
  }
  // Ann sells the first item of her backpack to the trader of the shop row.
  int sell(const char *item, int shop, int service, std::initializer_list<int> keys, int box_read = -1) {
    // An emptied backpack puts the item in the first slot, where the cursor starts, and lets the
    // caller check that nothing is left after the sale.
    fresh(0);
    give(0, item);
    trade_mode = 1;
    current_shop = shop;
    service_code = service;
    trading_character = 10;
    current_character = 0;
    return run(0, keys, box_read);
  }
};

// Fractions are dropped: 101 at 1.5 is 151.5 and costs 151, 7 at 1.5 is 10.5 and costs 10, and 101
// at 1.8 is 181.8 and costs 181.
TEST_F(Trading, BuyingPricesFollowTheTrader) {
  struct Case {
    const char *ware;
    int shop, price;
  } cases[] = {
      {"Widget", 666, 151},  // a trader outside the table asks half again
      {"Trinket", 13, 10},   // row 13's factor 1.5, truncated
      {"Widget", -1, 101},   // no factor
      {"Widget", 0, 101},
      {"Widget", 29, 181},   // 1.8
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.ware) + " at " + std::to_string(c.shop));
    party_gold = 1000;
    // Without this, a Widget bought in an earlier case would satisfy carries() even if the present
    // purchase failed.
    fresh(0);
    EXPECT_EQ(trade({c.ware}, {key_code_space, 'y'}, c.shop), still_open);
    EXPECT_EQ(party_gold, 1000 - c.price);
    EXPECT_TRUE(carries(0, c.ware));
    EXPECT_STREQ(characters[8].backpack[0].name, "") << "a shop's ware leaves the list";
  }
}

TEST_F(Trading, TavernsAndStallsNeverRunOut) {
  for (int service : {12, 33, 50, 313, 319, 329, 330, 331, 345, 346, 351, 377, 381, 387}) {
    SCOPED_TRACE(service);
    fresh(0);
    // One Knick is laid out and bought twice. Gold needs no refill between rounds: 14 services
    // with two purchases at 20 come to 560 of the 1000.
    trade({"Knick"}, {key_code_space, 'y', key_code_space, 'y'}, -1, service);
    EXPECT_EQ(used_slots(0), 2);
    EXPECT_STREQ(characters[8].backpack[0].name, "Knick");
  }
  fresh(0);
  // The counterexample: under service 11 the only Knick is gone after the first purchase, so the
  // second pair of keys buys nothing.
  trade({"Knick"}, {key_code_space, 'y', key_code_space, 'y'}, -1, 11);
  EXPECT_EQ(used_slots(0), 1);
}

TEST_F(Trading, BuyingRefusesBeforeAnythingMoves) {
  party_gold = 100;
  EXPECT_EQ(trade({"Widget"}, {key_code_space, 'q'}, -1, 0, 1), still_open);
  EXPECT_TRUE(box_shows("It costs 101 gold pieces. You don't have that much."));
  EXPECT_EQ(party_gold, 100);
  // Exactly the price is enough. The gold stays at 101 from here on, so the later refusals must
  // come from the full backpack and the dead member.
  party_gold = 101;
  trade({"Widget"}, {key_code_space, 'n'}, -1);
  EXPECT_EQ(party_gold, 101);
  EXPECT_STREQ(characters[8].backpack[0].name, "Widget");
  fill_backpack(0, 199);
  EXPECT_EQ(trade({"Widget"}, {key_code_space, 'q'}, -1, 0, 1), still_open);
  EXPECT_TRUE(box_shows("There's no room in Ann's backpack."));
  // The fresh member has room again, which leaves death as the only reason to refuse.
  fresh(0).dead = 1;
  EXPECT_EQ(trade({"Widget"}, {key_code_space, 'q'}, -1, 0, 1), still_open);
  EXPECT_TRUE(box_shows("Ann is dead and can't carry any items."));
  EXPECT_EQ(party_gold, 101);
}

// Fractions are dropped here too: a seventh of 20 is 2, and both 20 / 1.5 and two thirds of 20
// give 13. A value of exactly 100000 is paid in full.
TEST_F(Trading, SellingPricesFollowTheTraderAndAreCapped) {
  struct Case {
    const char *item;
    int shop, price;
  } cases[] = {
      {"Knick", 33, 2},    // a seventh, then row 33's factor 1.0
      {"Knick", -1, 20},   // no factor
      {"Knick", 13, 13},   // divided by 1.5
      {"Knick", 666, 13},  // a trader outside the table: two thirds, no row read
      {"Hoard", -1, 100000},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.item) + " at " + std::to_string(c.shop));
    party_gold = 0;
    sell(c.item, c.shop, 506, {'s', 'y'});
    EXPECT_EQ(party_gold, c.price);
    EXPECT_EQ(used_slots(0), 0);
  }
  // Above 100000 the payment is only held to a range, 99999 to 100098, so the sale is repeated to
  // try more than one outcome.
  for (int n = 0; n < 20; n++) {
    party_gold = 0;
    sell("Treasure", -1, 506, {'s', 'y'});
    EXPECT_GE(party_gold, 99999);
    EXPECT_LE(party_gold, 100098);
  }
}

TEST_F(Trading, SellingRefusals) {
  party_gold = 0;
  EXPECT_EQ(sell("Knick", -1, 0, {'s', 'q'}, 1), still_open);
  EXPECT_TRUE(box_shows("I don't want to buy that."));
  // Sell() would switch trade_mode on again, so this case calls run() itself, with the Knick still
  // in the backpack from the refused sale.
  trade_mode = 0;
  current_character = 0;
  EXPECT_EQ(run(0, {'s', 'q'}, 1), still_open);
  EXPECT_TRUE(box_shows("You are not talking to a shopkeeper."));
  sell("Knick", -1, 506, {'s', 'n'});
  EXPECT_TRUE(carries(0, "Knick"));
  EXPECT_EQ(party_gold, 0);
}

TEST_F(Trading, PickingUpFromTheGroundList) {
  drop_item_on_ground(named("25 coins"), 10, 10);
  drop_item_on_ground(named("Knick"), 10, 10);
  party_gold = 5;
  // The coins leave the list when taken, so the second Space finds the Knick under the cursor
  // without a move. The gold goes from 5 to 30.
  EXPECT_EQ(run(6, {key_code_space, key_code_space}), still_open);
  EXPECT_EQ(party_gold, 30);
  EXPECT_TRUE(carries(0, "Knick"));
  EXPECT_EQ(used_slots(0), 1) << "coins go to the party's gold, not into a backpack";
  // An x of -1 marks a free ground entry. The Widget dropped next lands in entry 0 again.
  EXPECT_EQ(ground_items[0].x, -1);
  EXPECT_EQ(ground_items[1].x, -1);
  drop_item_on_ground(named("Widget"), 10, 10);
  fill_backpack(0, 199);
  EXPECT_EQ(run(6, {key_code_space, 'q'}, 1), still_open);
  EXPECT_TRUE(box_shows("There's no room in Ann's backpack."));
  EXPECT_STREQ(ground_items[0].name, "Widget");
}

class BattlePickUp : public test::BattleUseTest {
 protected:
  void SetUp() override {
    BattleUseTest::SetUp();
    test::load_item_types_from(priced_types.c_str());
  }
  static void lay(const char *name) { drop_item_on_ground(named(name), 20, 30); }
};

TEST_F(BattlePickUp, OneItemIsTakenAtOnceSeveralOpenTheList) {
  battle_pick_up();
  EXPECT_EQ(points_left(), 10) << "nothing to pick up costs nothing";
  lay("Knick");
  battle_pick_up();
  EXPECT_TRUE(carries(2, "Knick"));
  EXPECT_EQ(points_left(), 9);
  lay("12 coins");
  party_gold = 0;
  battle_pick_up();
  EXPECT_EQ(party_gold, 12);
  lay("Widget");
  fill_backpack(2, backpack_size);
  battle_pick_up();
  EXPECT_EQ(std::string(battle_ground_items[0].name), "Widget") << "no slot: it stays on the ground";
  // The Knick and the coins cost one point each, 10 to 8, and the refused Widget costs none.
  EXPECT_EQ(points_left(), 8);
  // Two items: the ground list opens on them.
  fresh(2);
  // The Widget refused above still lies there, so the Trinket makes two items.
  lay("Trinket");
  platform::reset_script();
  test::press(key_code_space);
  // Space takes one item, then the list waits for a key the script no longer has. The exception
  // ends that wait, with record 8 still showing.
  try {
    battle_pick_up();
  } catch (const platform::ScriptExhausted &) {
  }
  EXPECT_EQ(current_character, 8);
  EXPECT_EQ(used_slots(2), 1);
}

}  // namespace
