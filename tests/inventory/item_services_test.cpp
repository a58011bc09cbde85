// The paid services and the item spells' choices on the inventory screen:
// identifying, repairing, enchanting and recharging for gold, the spells'
// one-shot modes, duplicating and uncursing.
#include <cstring>

#include "base/utilities.h"
#include "inventory/item_prices.h"
#include "item_use_fixture.h"
#include "items/item_names.h"
#include "spells/spell_table.h"
#include "world_data/quest_variables.h"
#include "world_data/story_state.h"

namespace {

using test::named;
using test::still_open;

// Runs the inventory screen in the modes of the paid services and item spells, where the space key
// picks the item under the cursor and some modes then ask for 'y' or 'n'. Tests watch the item,
// the party's gold and inventory_mode, which tells whether the choice is still open: a spell's
// choice falls back to 0 once it has worked, and a refusal keeps it. Gold is often set to the
// exact price or one piece below, to catch the limit itself.
class Services : public test::ItemUseTest {
 protected:
  // Ann carries one item of that name and shown name.
  Item &carrying(const char *name, const char *shown = nullptr, int charges = 0) {
    // Clears the backpack so the item lands in slot 0, where the cursor finds it. The returned
    // reference is that slot, so it follows what the screen does to the item, but after another
    // call it shows the new item instead.
    fresh(0);
    Item item = make_item(name, shown ? shown : name, static_cast<int16_t>(charges));
    add_item(0, item);
    return pack(0, 0);
  }
  // Sets the flag alone; the name stays that of the whole item.
  static Item broken(const char *name) {
    Item item = named(name);
    item_add_flag(item, FLAG_BROKEN);
    return item;
  }
};

TEST_F(Services, IdentifyingForTwoGoldAndByTheSpellOnce) {
  // One piece short of the price. The lack of money shows after the 'y', at read 2.
  party_gold = 1;
  Item &ring = carrying("Ring of fire tolerance", "Copper ring");
  EXPECT_EQ(run(1020, {key_code_space, 'y', 'q'}, 2), still_open);
  EXPECT_TRUE(box_shows("You don't have enough money."));
  EXPECT_STREQ(ring.shown_name, "Copper ring");
  party_gold = 2;
  EXPECT_EQ(run(1020, {key_code_space, 'y', 'q'}, 2), still_open);
  EXPECT_TRUE(box_shows("This item is: Ring of fire tolerance."));
  EXPECT_EQ(party_gold, 0);
  EXPECT_STREQ(ring.shown_name, "Ring of fire tolerance");
  EXPECT_TRUE(is_item_identified(ring));
  EXPECT_EQ(inventory_mode, 1020) << "the paid service stays";
  // The spell's choice identifies one item, then the screen is plain again.
  Item &other = carrying("Amulet of mana", "Bone amulet");
  EXPECT_EQ(run(1060, {key_code_space, key_code_enter, ' '}), still_open);
  EXPECT_STREQ(other.shown_name, "Amulet of mana");
  EXPECT_EQ(inventory_mode, 0);
  // 'n' asks nothing more.
  Item &third = carrying("Ring of shock tolerance", "Iron ring");
  EXPECT_EQ(run(1020, {key_code_space, 'n'}), still_open);
  EXPECT_STREQ(third.shown_name, "Iron ring");
}

TEST_F(Services, RepairingForGold) {
  fresh(0);
  add_item(0, broken("Long sword"));  // base 60: 56 gold
  // One below the price: the refusal comes straight after the pick, before any question.
  party_gold = 55;
  EXPECT_EQ(run(1071, {key_code_space, 'q'}, 1), still_open);
  EXPECT_TRUE(box_shows("It costs 56 gold pieces to repair this. You don't have that much."));
  party_gold = 100;
  EXPECT_EQ(run(1071, {key_code_space, 'y'}), still_open);
  // 100 - 56 = 44. The second visit below must not take the price again for a sword that is whole
  // by then.
  EXPECT_EQ(party_gold, 44);
  EXPECT_FALSE(item_has_flag(pack(0, 0), FLAG_BROKEN));
  EXPECT_EQ(run(1071, {key_code_space, 'q'}, 1), still_open);
  EXPECT_TRUE(box_shows("This item is not broken!"));
  EXPECT_EQ(party_gold, 44);
}

TEST_F(Services, AMembersRepairEndsTheVisit) {
  fresh(0);
  add_item(0, broken("Long sword"));
  quest_vars[quest_repairer] = 0;
  // The pick alone is enough here: no question and no gold, but time passes and the screen closes.
  EXPECT_EQ(run(1072, {key_code_space}), inventory_visit_ended);
  EXPECT_EQ(turns_in(seconds_passed() - 3600), 3) << "an hour and three turns";
  fresh(0);
  give(0, "Long sword");
  EXPECT_EQ(run(1072, {key_code_space, 'q'}, 1), still_open);
  EXPECT_TRUE(box_shows("This item is not broken!"));
}

TEST_F(Services, EnchantingForGoldUpToPlusFive) {
  Item &sword = carrying("+4 Long sword");
  // Twice the base price plus 8350, so a base of 100 would cost 8550. Worked out before the run,
  // because the run changes the sword.
  const int cost = 2 * item_base_price(sword) + 8350;
  party_gold = cost;
  EXPECT_EQ(run(1070, {key_code_space, 'y'}), still_open);
  EXPECT_STREQ(sword.name, "+5 Long sword");
  EXPECT_EQ(party_gold, 0);
  // Plenty of gold, so the refusal can only come from the +5 already reached.
  party_gold = 1000000;
  EXPECT_EQ(run(1070, {key_code_space, 'q'}, 1), still_open);
  EXPECT_TRUE(box_shows("This item can not be enchanted anymore."));
  EXPECT_EQ(party_gold, 1000000);
}

TEST_F(Services, TheEnchantingSpellsWorkOnceOnWhatTheyMayEnchant) {
  Item &sword = carrying("Long sword");
  EXPECT_EQ(run(SPELL_ENCHANT_ITEM, {key_code_space}), still_open);
  EXPECT_STREQ(sword.name, "+1 Long sword");
  EXPECT_EQ(inventory_mode, 0);
  Item &boots = carrying("Boots");
  // Boots are not a weapon, so the weapon spell refuses them and leaves them without the enchanted
  // flag.
  EXPECT_EQ(run(SPELL_ENCHANT_WEAPON, {key_code_space, 'q'}, 1), still_open);
  EXPECT_TRUE(box_shows("This item can not be enchanted!"));
  EXPECT_EQ(inventory_mode, SPELL_ENCHANT_WEAPON) << "a refusal keeps the spell's choice";
  EXPECT_FALSE(item_has_flag(boots, FLAG_ENCHANTED));
  Item &mace = carrying("Mace");
  EXPECT_EQ(run(SPELL_ENCHANT_WEAPON, {key_code_space}), still_open);
  EXPECT_TRUE(item_has_flag(mace, FLAG_ENCHANTED));
  EXPECT_EQ(inventory_mode, 0);
}

TEST_F(Services, DuplicatingAndUncursing) {
  carrying("Ring of fire tolerance");
  EXPECT_EQ(run(SPELL_DUPLICATE_ITEM, {key_code_space}), still_open);
  EXPECT_EQ(used_slots(0), 2);
  EXPECT_EQ(inventory_mode, 0) << "one copy: the spell's choice ends with it";
  // Lifting the curse takes the word out of the name and puts the capital back: "Cursed long
  // sword" becomes "Long sword".
  Item &cursed = carrying("Cursed long sword");
  EXPECT_EQ(run(SPELL_UNCURSE, {key_code_space}), still_open);
  EXPECT_STREQ(cursed.name, "Long sword");
  EXPECT_EQ(inventory_mode, 0);
  carrying("Long sword");
  EXPECT_EQ(run(SPELL_UNCURSE, {key_code_space, 'q'}, 1), still_open);
  EXPECT_TRUE(box_shows("This item is not cursed!"));
}

TEST_F(Services, RechargingAWand) {
  // The first spell in table order whose suffix the name holds sets the level.
  const int fire_dart = find_spell_index(SPELL_FIRE_DART);
  const int level = static_cast<int16_t>(spell_table[fire_dart].item_level);
  Item &wand = carrying("Wand of fire dart", "Oak wand", 0);
  const int cost = wand_recharge_cost(wand);
  party_gold = cost;
  EXPECT_EQ(run(1050, {key_code_space, 'y'}), still_open);
  EXPECT_EQ(party_gold, 0);
  // The new charges lie between 10 and 13 less the spell's item level; a level of 2 would allow 8
  // to 11.
  EXPECT_GE(wand.charges, 10 - level);
  EXPECT_LE(wand.charges, 13 - level);
  carrying("Dagger");
  EXPECT_EQ(run(1050, {key_code_space, 'q'}, 1), still_open);
  EXPECT_TRUE(box_shows("I can't recharge that!"));
  // The spell refuses the same dagger in other words than the paid service does.
  EXPECT_EQ(run(SPELL_RECHARGE_WAND, {key_code_space, 'q'}, 1), still_open);
  EXPECT_TRUE(box_shows("That item can not be recharged!"));
  // A wand of a spell of item level 6 or more is too strong to recharge.
  int strong = -1;
  // Looks for the first spell with an item level from 6 to 29 rather than naming one, and the
  // check below stops the test if the table has none.
  for (int i = 0; i < game.spell_count && strong < 0; i++)
    if (static_cast<int16_t>(spell_table[i].item_level) >= 6 && static_cast<int16_t>(spell_table[i].item_level) < 30)
      strong = i;
  ASSERT_GE(strong, 0);
  std::string name = std::string("Wand ") + spell_table[strong].item_suffix;
  Item &too_strong = carrying(name.c_str(), name.c_str(), 0);
  // The strength is judged after the 'y', so the box stands at read 2 and the wand stays empty.
  EXPECT_EQ(run(SPELL_RECHARGE_WAND, {key_code_space, 'y', 'q'}, 2), still_open);
  EXPECT_TRUE(box_shows("The spell in this wand is too powerful."));
  EXPECT_EQ(too_strong.charges, 0);
  // The spell's own recharge asks first, and ends after one wand.
  Item &oak = carrying("Wand of fire dart", "Oak wand", 0);
  EXPECT_EQ(run(SPELL_RECHARGE_WAND, {key_code_space, 'y', ' '}), still_open);
  EXPECT_GE(oak.charges, 10 - level);
  EXPECT_EQ(inventory_mode, 0);
}

}  // namespace
