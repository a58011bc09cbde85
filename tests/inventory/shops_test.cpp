// The shops: what a restock writes and where, the wares every shop makes
// with the built item table, and a visit that trades the wares and stores
// what is left back as the stock.
#include <cstring>
#include <set>
#include <string>

#include "base/utilities.h"
#include "inventory/shop_restock.h"
#include "inventory/shops.h"
#include "inventory_fixture.h"
#include "inventory_screen/shop_visit.h"
#include "items/item_generation.h"
#include "items/item_properties.h"
#include "items/type_scan.h"

namespace {

using test::named;
using test::still_open;

class Shops : public test::InventoryTest {
 protected:
  void SetUp() override {
    InventoryTest::SetUp();
    std::memcpy(kept_stock, shop_stock, sizeof kept_stock);
    init_shops();
    for (Item &item : shop_stock) clear_item(item);
  }
  void TearDown() override {
    std::memcpy(shop_stock, kept_stock, sizeof kept_stock);
    InventoryTest::TearDown();
  }
  static Item &stock(int row, int slot) { return shop_stock[shop_slots * row + slot]; }

 private:
  Item kept_stock[shop_stock_capacity];
};

TEST_F(Shops, ARestockWritesNamesAndChargesOnlyBelowEachRowsStockSize) {
  // A mark in every other field shows what the restock leaves alone.
  for (Item &item : shop_stock) {
    item.x = 77;
    copy_text(item.flags, "\x07");
  }
  for (int round = 0; round < 60; round++) restock_shops();
  for (int row = 0; row < shop_count; row++) {
    SCOPED_TRACE(row);
    int filled = 0;
    for (int slot = 0; slot < shop_slots; slot++) {
      const Item &ware = stock(row, slot);
      if (ware.name[0] == 0) continue;
      filled++;
      EXPECT_LT(slot, shops[row].stock_size);
      EXPECT_STREQ(ware.shown_name, ware.name) << "wares show their true names";
      EXPECT_EQ(ware.x, 77);
      EXPECT_STREQ(ware.flags, "\x07");
      if (item_slot_kind(ware.name) != SLOT_WAND) EXPECT_EQ(ware.charges, 0) << ware.name;
    }
    if (row == 18) EXPECT_EQ(filled, 0) << "row 18 is never restocked";
    else EXPECT_GT(filled, 0);
  }
  EXPECT_TRUE(stock(5, 14).name[0] == 0 && stock(0, 14).name[0] == 0) << "slot 14 is never stocked";
}

TEST_F(Shops, AWandKeepsTheChargesItWasMadeWith) {
  int wands = 0;
  for (int n = 0; n < 100; n++) {
    generate_shop_item(1);
    if (item_slot_kind(text_line_buffer) != SLOT_WAND) {
      EXPECT_EQ(shop_item_charges, 0) << text_line_buffer;
      continue;
    }
    wands++;
    EXPECT_GE(shop_item_charges, 1) << text_line_buffer;
  }
  EXPECT_GT(wands, 0);
}

TEST_F(Shops, EveryShopMakesWaresTheBuiltItemTableKnows) {
  test::TempDir dir;
  dir.link_game_file("items.dos");
  char reason[160] = "";
  ASSERT_EQ(load_item_types("items.dos", reason, sizeof reason), 0) << reason;
  game.item_type_count = item_type_count;
  const long fallbacks = item_generation_fallbacks();
  for (int row = 0; row < shop_count; row++) {
    if (shops[row].ware_kind == 666) continue;
    SCOPED_TRACE(row);
    for (int n = 0; n < 200; n++) {
      generate_shop_item(shops[row].ware_kind);
      const char *ware = text_line_buffer;
      ASSERT_NE(ware[0], 0);
      // Each ware is an item of the table or of the rules read from names:
      // a kind, or at least a type behind it (rope and crowbar go nowhere).
      EXPECT_TRUE(item_slot_kind(ware) != SLOT_NONE || last_matching_type(ware)) << ware;
    }
  }
  EXPECT_EQ(item_generation_fallbacks(), fallbacks) << "every generator found its wares without falling back";
}

TEST_F(Shops, AVisitTradesTheWaresAndStoresTheRestAsTheStock) {
  const char *wares[] = {"Dagger", "Sword", "Mace"};
  for (int slot = 0; slot < 3; slot++) stock(0, slot) = named(wares[slot]);
  stock(0, 14) = named("Club");
  copy_text(characters[8].backpack[150].name, "Left over");
  party_gold = 1000;
  current_character = 3;
  trading_character = 10;
  platform::reset_script();
  for (int key : {key_code_south, key_code_space, static_cast<int>('y'), key_code_esc}) test::press(key);
  enter_shop(0, "Rolf the shopkeeper", 304, 72);
  EXPECT_TRUE(carries(0, "Sword")) << "bought for the receiver, transfer_target";
  EXPECT_EQ(trading_character, 3);
  EXPECT_STREQ(stock(0, 0).name, "Dagger");
  EXPECT_STREQ(stock(0, 1).name, "Mace") << "the wares close up behind the one bought";
  EXPECT_STREQ(stock(0, 2).name, "");
  EXPECT_STREQ(stock(0, 14).name, "Club");
  EXPECT_STREQ(characters[8].backpack[150].name, "") << "record 8 starts empty";
  EXPECT_STREQ(trader_name, "Rolf the shopkeeper");
  EXPECT_EQ(trader_portrait[0], 304);
  EXPECT_EQ(trader_portrait[1], 72);
  EXPECT_EQ(current_character, 3);
  EXPECT_EQ(trade_mode, 0);
  EXPECT_EQ(current_shop, -1);
  // A second visit without a restock shows the same wares in the same slots.
  platform::reset_script();
  test::press(key_code_esc);
  enter_shop(0, "Rolf the shopkeeper", 304, 72);
  EXPECT_STREQ(stock(0, 0).name, "Dagger");
  EXPECT_STREQ(stock(0, 1).name, "Mace");
}

}  // namespace
