// Prices: base values from names, spell items, affixes, and trading.
#include "characters/skills.h"
#include "inventory/item_prices.h"
#include "item_fixture.h"
#include "spells/spell_table.h"

namespace {
using test::ItemTest;
using test::named;

// Gives the row of a spell in the spell table, which is what the price checks need, and not its
// id.
int position_of(int spell_id) { return find_spell_index(spell_id); }

// Sets the member's effective Trading to exactly the value.
void set_trading(int member, int value) {
  Character &c = characters[member];
  c.values[skill_value_entry(SKILL_TRADING)] = 0;
  // With the stored entry at 0, get_skill returns what the rest of the record contributes. Storing
  // the wanted value minus that amount makes the sum exact: an offset of 10 and a target of 100
  // store 90.
  int offset = c.get_skill(SKILL_TRADING);
  c.values[skill_value_entry(SKILL_TRADING)] = value - offset;
  // Holds only if the stored entry is simply added to the rest, so it guards the step above.
  ASSERT_EQ(c.get_skill(SKILL_TRADING), value);
}

TEST_F(ItemTest, UnadjustedPricesOfNames) {
  struct Case {
    const char *name;
    int price;
  } cases[] = {
      {"Long sword", 60},
      {"Nothing known", 1},
      {"25 arrows", 25},
      {"350 coins", 350},
      {"Ring of invisibility", 15720},      // (500 + 20) x 11 + 10000
      {"+12 Long sword", 3152140},          // (60 + 2 x 1240) x 1241
      {"+1 Long sword", 192},               // (60 + 2 x 2) x 3
      {"Rusty long sword", 29},             // (60 - 1) x 0.5
      {"+2 Cursed orcish long sword", 320}, // m = 4.75: (60 + 7.5) x 4.75
      {"Elven mithril long sword", 1824},   // m = 19: (60 + 36) x 19
      {"The Rataxe", 2000},
      {"The Heavenly Plate", 10000},        // the template's own price
      {"The Eternal Pendant", 3500000},
      {"Bone idol", 0},                     // (1 - 1.8) x 0.1, truncated
      {"Ruby", 450},
      {"Giant pearl", 6000},
      {"Flute", 20},
      {"Food ration", 2},
      {"Rabbit meat", 0},
      {"Elixir of mana", 1500},
      {"Gold crown", 580},                  // 400 + 3 pounds x 60
      {"Black orchid flower", 100},
      {"Book of politics", 200},
      {"Ring of mana", 3584},               // m = 7: (500 + 12) x 7
  };
  // No trader is set, so these are plain values without a buying or selling factor. Fractions are
  // cut off and not rounded.
  for (const Case &c : cases) EXPECT_EQ(item_price(c.name, 0), c.price) << c.name;
}

TEST_F(ItemTest, SpellItemsAreWorthTheirSpell) {
  int light = position_of(SPELL_LIGHT);
  ASSERT_GE(light, 0);
  // Both levels are read as signed numbers, since an item level may be below zero.
  double S = (int16_t)spell_table[light].scroll_level, I = (int16_t)spell_table[light].item_level;
  EXPECT_EQ(item_price("Scroll of light", 0), (int)(2 * (S * S * S + 1)));
  // Multiplying the level by its absolute value squares it but keeps the sign: 3 gives 9 and -2
  // gives -4. A plain square would price a weak spell like a strong one.
  EXPECT_EQ(item_price("Potion of light", 0), (int)(2 * (std::abs(I) * I + 1)));
  EXPECT_EQ(item_price("Book of light", 0), (int)(15 * (std::abs(I) * I + 1)));
  int n = 10 - (int)I;
  ASSERT_GT(n, 0);
  // The price grows with the charges measured against a full wand. With S = 2 and I = 4 a full
  // wand has 6 charges and costs 6 x 9 x 20 / 6 + 5 = 185, while one charge costs 35.
  EXPECT_EQ(item_price("Wand of light", n), (int)(n * (S * S * S + 1) * 20 / n + 5));
  // A charge number as large as this is not multiplied out; the wand is priced as a full one.
  EXPECT_EQ(item_price("Wand of light", 25501), item_price("Wand of light", n));
  EXPECT_EQ(item_price("Wand of light", 1), (int)(1 * (S * S * S + 1) * 20 / n + 5));
  // This scroll has a fixed price that replaces the formula.
  EXPECT_EQ(item_price("Scroll of duplicate item", 0), 500);
}

TEST_F(ItemTest, AWandOfASpellTooStrongForWandsHasAFinitePrice) {
  // Item level 10 and above leaves no charge scale; such wands count as full.
  int strongest = -1;
  // Picks the last row in the range, which need not be the highest level. Levels of 99 and above
  // are left out.
  for (int i = 0; i < game.spell_count; i++)
    if ((int16_t)spell_table[i].item_level >= 10 && (int16_t)spell_table[i].item_level < 99) strongest = i;
  if (strongest < 0) GTEST_SKIP() << "no spell of item level 10 to 98";
  std::string name = std::string("Wand ") + spell_table[strongest].item_suffix;
  double S = (int16_t)spell_table[strongest].scroll_level;
  // For these spells the full charge is zero or less, for example -2 at item level 12. Dividing by
  // it would give no usable price, so the charges drop out of the expected value.
  int charges = 10 - (int16_t)spell_table[strongest].item_level;
  EXPECT_EQ(item_price(name.c_str(), charges), (int)(20 * (S * S * S + 1) + 5));
}

TEST_F(ItemTest, SpellOfItemKeepsLightningAndLightningBoltApart) {
  // The shorter spell name is contained in the longer one, so a search that took the first partial
  // match could confuse the two wands.
  int bolt = spell_of_item(named("Wand of lightning bolt"));
  int plain = spell_of_item(named("Wand of lightning"));
  ASSERT_GE(bolt, 0);
  ASSERT_GE(plain, 0);
  EXPECT_EQ(spell_table[bolt].spell_id, SPELL_LIGHTNING_BOLT);
  EXPECT_EQ(spell_table[plain].spell_id, SPELL_LIGHTNING);
  EXPECT_EQ(spell_of_item(named("Long sword")), -1);
  int I = (int16_t)spell_table[plain].item_level;
  EXPECT_EQ(wand_recharge_cost(named("Wand of lightning")), 8 * (14 - I) * (I * I * I + 1));
}

TEST_F(ItemTest, BuyingAndSellingFactorsFollowTheTradingSkill) {
  trading_character = 0;
  struct Case {
    int trading;
    double buy, sell;
  } cases[] = {{100, 3.0, 0.2}, {150, 2.0, 0.6}, {0, 5.0, 0.2 / 3}};
  // The current character decides the direction: 8 means the party buys, a member means it sells.
  // At skill 100 the long sword of 60 costs 180 and brings 12; at 150 it costs 120 and brings 36.
  for (const Case &c : cases) {
    set_trading(0, c.trading);
    current_character = 8;
    EXPECT_EQ(item_price("Long sword", 0), (int)(60 * c.buy)) << "buy at " << c.trading;
    current_character = 0;
    EXPECT_EQ(item_price("Long sword", 0), (int)(60 * c.sell)) << "sell at " << c.trading;
  }
  set_trading(0, 100);
  current_character = 8;
  // The factor applies to the whole stack: 25 arrows cost 25 x 3 = 75, and selling them below
  // brings 25 x 0.2 = 5.
  EXPECT_EQ(item_price("25 arrows", 0), 75);
  EXPECT_EQ(item_price("120 coins", 0), 120);  // coins are never adjusted
  EXPECT_EQ(item_price("Rabbit meat", 0), 1);  // at least 1 once adjusted
  current_character = 0;
  EXPECT_EQ(item_price("25 arrows", 0), 5);
}

TEST_F(ItemTest, BasePriceUsesTheShownNameAndLeavesTheTraderAlone) {
  trading_character = 0;
  set_trading(0, 100);
  current_character = 8;
  Item hidden = make_item("+3 Long sword", "Strange long sword", 0);
  // The shown name has no number, so the price is that of a plain long sword and does not betray
  // the +3. It is also free of the trading factor, which would have made it 180.
  EXPECT_EQ(item_base_price(hidden), 60);
  // The trader must still be set after the call, because later prices depend on it.
  EXPECT_EQ(trading_character, 0);
}
}  // namespace
