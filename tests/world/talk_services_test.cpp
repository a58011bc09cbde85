// The shopkeepers open their shops and their item services, Greg his
// workshop.
#include <gtest/gtest.h>

#include <cstring>

#include "characters/character.h"
#include "inventory/shops.h"
#include "inventory/trade_state.h"
#include "inventory_screen/inventory_screen.h"
#include "items/item_operations.h"
#include "quests/talking.h"
#include "world/talk_fixture.h"

namespace {

// Follows a talk right into the screen it opens. The helper talk queues ENTER for the answer and
// ESC for that screen before it starts the conversation, so an empty key queue afterwards shows
// that a screen did open and took the ESC.
class TalkServices : public talk_test::TalkTest {
 protected:
  void SetUp() override {
    TalkTest::SetUp();
    with_screens();
    // The shared stock is copied before it is emptied, so a test sees only the wares it lays out
    // itself.
    std::memcpy(kept_stock, shop_stock, sizeof kept_stock);
    for (Item &item : shop_stock) clear_item(item);
    init_shops();
  }
  void TearDown() override {
    std::memcpy(shop_stock, kept_stock, sizeof kept_stock);
    // An open shop shows its wares in this backpack, so they are cleared away after each test.
    for (Item &item : characters[8].backpack) clear_item(item);
    service_code = 0;
    inventory_mode = 0;
    TalkTest::TearDown();
  }
  // Talks to a person of the kind whose talk file ends node 1 with the result.
  void talk(int kind, const char *talk_name, int result) {
    person(0, kind, 41, 40, NPC_PEACEFUL);
    write_talk(talk_name, 1, result);
    enter();                                   // the answer
    platform::script_key(KEY_ESC, 27);         // leaves what it opened
    talk_to_npc(41, 40);
  }

 private:
  Item kept_stock[shop_stock_capacity];
};

TEST_F(TalkServices, AShopkeepersAnswerOpensHisShop) {
  // A row of the stock has 15 slots, so row 4 begins at index 60.
  shop_stock[15 * 4] = make_item("Scale mail", "Scale mail", 0);
  talk(24, "Shukari", 666);
  EXPECT_TRUE(platform::script().keys.empty());
  EXPECT_EQ(service_code, 24);
  EXPECT_STREQ(characters[8].backpack[0].name, "Scale mail") << "row 4's wares were on offer";
  EXPECT_STREQ(trader_name, "Bob");
  EXPECT_STREQ(shop_stock[15 * 4].name, "Scale mail");
  EXPECT_EQ(trade_mode, 0);
  EXPECT_EQ(current_shop, -1);
  EXPECT_EQ(current_character, 0);
}

TEST_F(TalkServices, TheirOtherAnswersOpenTheItemServices) {
  struct Case {
    int kind;
    const char *talk;
    int result, mode;
  } cases[] = {
      {11, "Abal", 667, inventory_recharge_for_gold}, {24, "Shukari", 668, inventory_repair_for_gold},
      {36, "Pako", 668, inventory_identify_for_gold}, {335, "Bombay", 667, inventory_enchant_for_gold},
      {384, "Urbo", 668, inventory_repair_for_gold},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.talk);
    // No case expects -1, so a matching mode must come from this talk and not from the one before.
    // The result number alone doesn't settle it: 668 means repair with Shukari but identify with
    // Pako.
    inventory_mode = -1;
    talk(c.kind, c.talk, c.result);
    EXPECT_EQ(inventory_mode, c.mode);
    EXPECT_TRUE(platform::script().keys.empty());
  }
  // An answer a shopkeeper does not give opens nothing.
  inventory_mode = -1;
  talk(10, "Rolf", 668);
  EXPECT_EQ(inventory_mode, -1);
  // No screen opened to take the ESC, so leftover keys are dropped here.
  platform::reset_script();
}

TEST_F(TalkServices, GregOpensHisWorkshop) {
  talk(433, "Greg", 666);
  EXPECT_TRUE(platform::script().keys.empty()) << "the workshop's first list took the ESC";
}

}  // namespace
