// Scripted games with the built game data: a new party (a merchant first,
// fighters after him) buys and sells at Rolf's in Odrewold, finds his stock
// renewed the next day, orders from Greg in Anhsirk Town, and eats, drinks,
// reads, zaps, uncurses and repairs through the game's own keys.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/game.h"
#include "base/mode_words.h"
#include "bestiary/creature_kinds.h"
#include "characters/backpack.h"
#include "characters/character.h"
#include "characters/party_position.h"
#include "characters/party_state.h"
#include "characters/skills.h"
#include "front/startup.h"
#include "front/title_menu.h"
#include "inventory/shops.h"
#include "inventory/trade_list.h"
#include "inventory/trade_state.h"
#include "inventory_screen/inventory_screen.h"
#include "items/item_names.h"
#include "items/item_operations.h"
#include "levels/level_state.h"
#include "map_turn/game_clock.h"
#include "map_turn/level_change.h"
#include "platform/device.h"
#include "spells/spell_table.h"
#include "support/headless.h"
#include "ui/message_window.h"
#include "world_data/tile_table.h"

namespace {

void enter() { platform::script_key(KEY_ENTER, 13); }
void key(int c) { platform::script_key(0, c); }

class ItemGames : public ::testing::Test {
 protected:
  void SetUp() override {
    test::headless();
    dir_.link_all_game_files();
    std::FILE *cfg = std::fopen("tamv.cfg", "w");
    std::fputs("[Main]\nGraphicsMode = 1\n[Sounds]\nSoundsOn = 0\n", cfg);
    std::fclose(cfg);
    new_game();
    ASSERT_EQ(current_level, 1) << "the new game stands in Odrewold";
    ASSERT_EQ(characters[0].class_index, CLASS_MERCHANT);
    ASSERT_EQ(characters[1].class_index, CLASS_FIGHTER);
  }
  void TearDown() override {
    try {
      game.shutdown_game();
    } catch (const platform::ProcessExit &) {
    }
  }

  // New game: the first member a human merchant named Mira, the others
  // fighters named Hero; the loop then waits for its first command.
  static void new_game() {
    platform::reset_script();
    platform::script_key(KEY_SPACE, ' ');
    enter();
    platform::script_text("Traders\r");
    for (int m = 0; m < 8; ++m) {
      enter();  // race: Human
      if (m == 0)
        for (int d = 0; d < CLASS_MERCHANT; ++d) platform::script_key(KEY_DOWN, 0);
      enter();  // class
      enter();  // attributes
      platform::script_text(m == 0 ? "Mira\r" : "Hero\r");
      enter();  // portrait
      enter();  // skills
    }
    for (int page = 0; page < 5; ++page) platform::script_key(KEY_SPACE, ' ');
    try {
      run_startup();
      run_title_menu();
    } catch (const platform::ScriptExhausted &) {
    }
  }

  // Plays the keys scripted so far through the exploration loop until it
  // waits for a key the script no longer has.
  static void play() {
    try {
      game.exploration_loop();
    } catch (const platform::ScriptExhausted &) {
    }
  }

  // Puts the party next to the first person of the kind and scripts the
  // talk command towards him. False when he is not on the level.
  static bool talk_to(int kind) {
    for (const LevelNpc &n : level_npcs) {
      if (n.template_ != kind) continue;
      const struct {
        int dx, dy, arrow;
      } sides[] = {{-1, 0, KEY_RIGHT}, {1, 0, KEY_LEFT}, {0, -1, KEY_DOWN}, {0, 1, KEY_UP}};
      for (const auto &s : sides) {
        const int x = n.x + s.dx, y = n.y + s.dy;
        if (!cell_in_bounds(x, y) || blocks[checked_block_id(level_map[cell_index(x, y)])].impassable) continue;
        game.set_party_position(x, y);
        key('t');
        platform::script_key(s.arrow, 0);
        enter();  // the first answer: the goods, or the work
        return true;
      }
    }
    return false;
  }

  // The member's Trading skill set to exactly that value.
  static void trading_of(int member, int value) {
    Character &c = characters[member];
    const int entry = skill_value_entry(SKILL_TRADING);
    c.values[entry] += value - c.get_skill(SKILL_TRADING);
    ASSERT_EQ(c.get_skill(SKILL_TRADING), value);
  }

  // A member with nothing but these items in the backpack.
  static void carry(int member, std::initializer_list<const char *> names) {
    clear_all_backpack_slots(characters[member]);
    for (const char *n : names) add_item(member, make_item(n, n, 0));
  }

  static Item *rolfs_stock() { return &shop_stock[shop_slots * 0]; }
  static int used_slots_of(int member) {
    int n = 0;
    for (const Item &item : characters[member].backpack) n += item.name[0] != 0;
    return n;
  }

  test::TempDir dir_;
};

TEST_F(ItemGames, AMerchantAndAFighterBuyAndSellAtRolfsForTheirOwnPrices) {
  // Mira trades at 150 (buying at twice, selling at 0.6 of the value), a
  // fighter at 100 (three times and a fifth). A long sword is worth 60.
  trading_of(0, 150);
  trading_of(1, 100);
  struct Trade {
    int member;
    int buys_for, sells_for;
  } trades[] = {{0, 120, 36}, {1, 180, 12}};
  for (const Trade &t : trades) {
    SCOPED_TRACE(characters[t.member].name);
    for (int slot = 0; slot < shop_slots; ++slot) clear_item(rolfs_stock()[slot]);
    rolfs_stock()[0] = make_item("Long sword", "Long sword", 0);
    carry(t.member, {"Long sword"});
    party_gold = 1000;
    transfer_target = t.member;  // who receives what is bought
    platform::reset_script();
    key('1' + t.member);  // the member who trades
    ASSERT_TRUE(talk_to(kind_rolf)) << "Rolf stands in Odrewold";
    // The shop opens with Rolf's wares; the member buys the first, for himself.
    platform::script_key(KEY_SPACE, ' ');
    key('y');
    // Then shows himself and sells his own sword.
    key('1' + t.member);
    key('s');
    key('y');
    platform::script_key(KEY_ESC, 27);
    play();
    EXPECT_TRUE(platform::script().keys.empty());
    EXPECT_EQ(party_gold, 1000 - t.buys_for + t.sells_for);
    EXPECT_STREQ(rolfs_stock()[0].name, "") << "the sword bought left the shop, the one sold did not enter it";
    EXPECT_EQ(used_slots_of(t.member), 1);
    EXPECT_EQ(current_character, t.member);
  }
}

TEST_F(ItemGames, RolfsStockIsRenewedAfterADay) {
  std::vector<Item> before(shop_stock, shop_stock + shop_slots * shop_count);
  for (int m = 0; m < 8; ++m) characters[m].hunger = characters[m].hunger_limit = 5000;  // nobody starves
  advance_time(24 * 3600);
  int renewed_rows = 0;
  for (int row = 0; row < shop_count; ++row) {
    int changed = 0;
    for (int slot = 0; slot < shop_slots; ++slot) {
      const Item &was = before[shop_slots * row + slot], &now = shop_stock[shop_slots * row + slot];
      changed += std::strcmp(was.name, now.name) != 0;
    }
    EXPECT_LE(changed, 1) << "one ware a row a day, row " << row;
    renewed_rows += changed;
  }
  EXPECT_GT(renewed_rows, shop_count / 2);
  // The renewed stock is what Rolf shows.
  platform::reset_script();
  ASSERT_TRUE(talk_to(kind_rolf));
  platform::script_key(KEY_ESC, 27);
  play();
  for (int slot = 0; slot < shop_slots - 1; ++slot)
    EXPECT_STREQ(characters[8].backpack[slot].name, rolfs_stock()[slot].name) << slot;
}

TEST_F(ItemGames, GregMakesAnOrderedSwordInAnhsirkTown) {
  context_mode = 666;
  ASSERT_EQ(change_level(31), 0);
  context_mode = 0;
  party_gold = 100000;
  carry(0, {});
  platform::reset_script();
  ASSERT_TRUE(talk_to(kind_greg)) << "Greg stands in Anhsirk Town";
  // Weapon, Broadsword, +1, Mithril, of fire resistance; then yes.
  enter();
  platform::script_key(KEY_DOWN, 0);
  enter();
  platform::script_key(KEY_DOWN, 0);
  enter();
  platform::script_key(KEY_DOWN, 0);
  platform::script_key(KEY_DOWN, 0);
  enter();
  platform::script_key(KEY_DOWN, 0);
  enter();
  key('y');
  play();
  EXPECT_TRUE(platform::script().keys.empty());
  EXPECT_STREQ(characters[0].backpack[0].name, "+1 Mithril broadsword of fire resistance");
  EXPECT_LT(party_gold, 100000 - 10000);
}

TEST_F(ItemGames, EatingDrinkingReadingAndZappingThroughTheKeys) {
  Character &hero = characters[1];
  struct Use {
    const char *item;
    int key;
    const char *left;  // what is left in the slot afterwards
  } uses[] = {
      {"Loaf of bread", 'e', ""},        {"Boar meat", 'e', "Partly eaten boar meat"},
      {"Lotus flower", 'e', ""},         {"Black mushroom", 'e', ""},
      {"Eller's potion", 'D', ""},       {"Scroll of fire dart", 'r', ""},
      {"Wand of fire dart", 'Z', "Wand of fire dart"},
  };
  for (const Use &u : uses) {
    SCOPED_TRACE(u.item);
    carry(1, {u.item});
    hero.backpack[0].charges = 3;
    hero.hunger = 10;
    const double mana = hero.values[VALUE_BONUS_MP];
    platform::reset_script();
    key('2');
    key('i');
    key(u.key);
    play();
    EXPECT_TRUE(platform::script().keys.empty());
    EXPECT_STREQ(hero.backpack[0].name, u.left);
    if (u.key == 'e' && std::strstr(u.item, "bread")) EXPECT_GT(hero.hunger, 80) << "fed by 80";
    if (u.key == 'D') EXPECT_EQ(hero.values[VALUE_BONUS_MP], mana + 5);
    if (u.key == 'Z') EXPECT_EQ(hero.backpack[0].charges, 2);
  }
  EXPECT_EQ(hero.status[STATUS_PRAYER_15], 1) << "the lotus flower made him wise";
  EXPECT_EQ(hero.status[STATUS_MAGIC_35], 1) << "the black mushroom made him clever";
}

TEST_F(ItemGames, ACurseIsRemovedAndABrokenSwordRepaired) {
  Character &hero = characters[1];
  carry(1, {"Cursed long sword"});
  current_character = 1;
  // The item choice of the Uncurse spell, as the cast opens it.
  platform::reset_script();
  platform::script_key(KEY_SPACE, ' ');
  platform::script_key(KEY_ESC, 27);
  inventory_screen(SPELL_UNCURSE, 1);
  EXPECT_STREQ(hero.backpack[0].name, "Long sword");

  item_add_flag(hero.backpack[0], FLAG_BROKEN);
  hero.values[skill_value_entry(SKILL_BLACKSMITH)] = 400;  // a master smith never fails
  const int hour = game_clock.hour;
  const int experience = hero.experience;
  platform::reset_script();
  key('2');
  key('B');
  platform::script_key(KEY_SPACE, ' ');
  play();
  EXPECT_TRUE(platform::script().keys.empty());
  EXPECT_FALSE(item_has_flag(hero.backpack[0], FLAG_BROKEN));
  EXPECT_NE(game_clock.hour, hour) << "the repair took an hour";
  EXPECT_EQ(hero.experience, experience + 100);
}

}  // namespace
