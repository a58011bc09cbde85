// Identified kinds, shown and display names, stacked rows, enchanting.
#include "inventory/identification.h"
#include "inventory/trade_list.h"
#include "item_fixture.h"
#include "items/item_names.h"

namespace {
using test::ItemTest;
using test::named;

// Makes an item with equal real and shown names and adds the codes in the order given, so a test
// can store them in another order than they are displayed.
Item flagged(const char *shown, std::initializer_list<int> codes) {
  Item item = make_item(shown, shown, 0);
  for (int code : codes) item_add_flag(item, code);
  return item;
}

TEST_F(ItemTest, DisplayNamesPutTheFlagWordsInCodeOrder) {
  struct Case {
    Item item;
    const char *shown;
  } cases[] = {
      {flagged("The Demonaxe", {}), "The Demonaxe"},
      {flagged("The Demonaxe", {FLAG_FLAMING}), "Flaming demonaxe"},
      {flagged("+3 Long sword", {FLAG_BROKEN}), "+3 Broken long sword"},
      {flagged("Long sword", {FLAG_ICY, FLAG_ENCHANTED}), "Icy enchanted long sword"},
      {flagged("Long sword", {FLAG_ENCHANTED, FLAG_BROKEN}), "Broken enchanted long sword"},
      {flagged("25 arrows", {FLAG_POISONOUS}), "Poisonous 25 arrows"},
      {flagged("-2", {FLAG_SHOCKING}), "-2 Shocking "},
  };
  // Once a flag word is added, a leading "The" is dropped and the old first letter becomes small.
  // A number stays in front of the flag words. Enchanted added before broken still reads "Broken
  // enchanted", because the code value sets the order.
  for (const Case &c : cases) EXPECT_EQ(item_display_name(c.item), c.shown);
  Item all = flagged(std::string(59, 'A').c_str(), {2, 3, 4, 5, 6, 7});
  // The six words with their spaces take 7 + 8 + 4 + 9 + 10 + 10 = 48 characters. They come on top
  // of a name of full length, so the result must not be cut to the size of a name field.
  EXPECT_EQ(item_display_name(all).size(), 59u + 48u);
}

TEST_F(ItemTest, PluralsOfStackedRows) {
  struct Case {
    const char *shown;
    int count;
    const char *plural;
  } cases[] = {
      {"Dagger", 2, "2 Daggers"},
      {"Leather boots", 3, "3 Pairs of leather boots"},
      {"Throwing knife", 2, "2 Throwing knives"},
      {"Knife", 4, "4 Knives"},
      {"Glowing fungus", 2, "2 Glowing fungi"},
      {"Potion of healing", 3, "3 Potions of healing"},
      {"Red gloves", 2, "2 Pairs of red gloves"},
      {"Lockpicks", 2, "2 Sets of lockpicks"},
  };
  // The plural goes on the noun before "of", so potions of healing stay right. Things sold as
  // pairs or sets get that word in front instead, and the old first letter becomes small after it.
  for (const Case &c : cases) EXPECT_EQ(plural_item_name(c.shown, c.count), c.plural);
  // The count, the 70 letters and the ending would come to 73 characters. The result is cut to 59,
  // the longest name an item can keep.
  EXPECT_EQ(plural_item_name(std::string(70, 'x').c_str(), 2).size(), 59u);
}

TEST_F(ItemTest, TheListStacksLikeItemsAndKeepsWandsApart) {
  // Six items become five rows. The daggers in slots 0 and 2 merge, while the wands stay apart
  // although their names are equal. The broken dagger and the one with another shown name each get
  // their own row.
  Character &c = characters[0];
  c.backpack[0] = named("Dagger");
  c.backpack[1] = named("Wand of light");
  c.backpack[2] = named("Dagger");
  c.backpack[3] = named("Wand of light");
  c.backpack[4] = named("Dagger");
  mark_broken(c.backpack[4]);
  c.backpack[5] = make_item("Dagger", "Strange dagger", 0);
  list_backpack_lines();
  ASSERT_EQ(trade_list_count, 5);
  EXPECT_STREQ(trade_list[0].shown_name, "2 Daggers");
  // In a list row the coordinates are put to another use: y holds the number of stacked items and
  // x the backpack slot of the first one, which leads from the row back to the item.
  EXPECT_EQ(trade_list[0].y, 2);
  EXPECT_EQ(trade_list[0].x, 0);
  EXPECT_STREQ(trade_list[1].shown_name, "Wand of light");
  EXPECT_STREQ(trade_list[2].shown_name, "Wand of light");
  EXPECT_EQ(trade_list[3].x, 4);  // the broken one stands alone
  EXPECT_STREQ(trade_list[4].shown_name, "Strange dagger");
  EXPECT_EQ(trade_list_info[4].looks_unidentified, 1);
  EXPECT_EQ(trade_list_of_member, 1);
}

TEST_F(ItemTest, TheGroundListShowsTheInventoryCell) {
  ground_items[3] = named("Dagger");
  ground_items[3].x = 4, ground_items[3].y = 5;
  ground_items[9] = named("Dagger");
  ground_items[9].x = 4, ground_items[9].y = 5;
  ground_items[10] = named("Crown");
  ground_items[10].x = 4, ground_items[10].y = 6;
  // With character 8 selected the list is taken from the ground cell set below and not from a
  // backpack. The crown one cell further down must stay out.
  current_character = 8;
  inventory_ground_x = 4;
  inventory_ground_y = 5;
  list_backpack_lines();
  ASSERT_EQ(trade_list_count, 2);  // no stacking on the ground
  // x is again the slot of the item, here in the ground table, so each row still leads to its own
  // dagger.
  EXPECT_EQ(trade_list[0].x, 3);
  EXPECT_EQ(trade_list[1].x, 9);
  EXPECT_EQ(trade_list_of_member, 0);
}

TEST_F(ItemTest, IdentifyingAKindRenamesBackpacksAndGroundButNotWornItems) {
  characters[0].backpack[0] = make_item("Ring of mana", "Oval ring", 0);
  characters[3].backpack[7] = make_item("Ring of mana", "Jade ring", 0);
  characters[0].worn[WORN_RIGHT_RING] = make_item("Ring of mana", "Oval ring", 0);
  ground_items[2] = make_item("Ring of mana", "Bone ring", 0);
  mark_item_identified("Ring of mana");
  EXPECT_STREQ(characters[0].backpack[0].shown_name, "Ring of mana");
  EXPECT_STREQ(characters[3].backpack[7].shown_name, "Ring of mana");
  EXPECT_STREQ(ground_items[2].shown_name, "Ring of mana");
  // The worn ring keeps its old appearance, but its kind counts as identified, because that
  // question is answered from the real name and not from the shown one.
  EXPECT_STREQ(characters[0].worn[WORN_RIGHT_RING].shown_name, "Oval ring");
  EXPECT_EQ(is_item_identified(characters[0].worn[WORN_RIGHT_RING]), 1);
  // A second identification of the same kind changes nothing more.
  ground_items[4] = make_item("Ring of mana", "Glass ring", 0);
  mark_item_identified("Ring of mana");
  // The kind is already known, so the call stops without another pass over the items. A ring that
  // appeared since then needs the separate ground pass below.
  EXPECT_STREQ(ground_items[4].shown_name, "Glass ring");
  apply_identified_names_to_ground();
  EXPECT_STREQ(ground_items[4].shown_name, "Ring of mana");
  // A kind name has 50 bytes including its terminator, so 50 letters do not fit. Such a name is
  // not recorded and its kind stays unidentified.
  std::string long_name(50, 'r');
  mark_item_identified(long_name.c_str());
  EXPECT_EQ(is_item_identified(named(long_name.c_str())), 0);
}

TEST_F(ItemTest, AFullListOfKindsForgetsARandomOne) {
  // Fills each place of the list with a different kind, so the next one can only get in by pushing
  // another out.
  for (int i = 0; i < identified_name_capacity; i++) std::snprintf(identified_item_names[i], 50, "Kind %d", i);
  mark_item_identified("Ring of mana");
  EXPECT_EQ(is_item_identified(named("Ring of mana")), 1);
  int kept = 0;
  for (int i = 0; i < identified_name_capacity; i++) {
    char name[20];
    std::snprintf(name, sizeof name, "Kind %d", i);
    kept += is_item_identified(named(name));
  }
  // Exactly one old kind may be lost. Which one is random, so the test counts the survivors and
  // names none.
  EXPECT_EQ(kept, identified_name_capacity - 1);
}

TEST_F(ItemTest, CursingAndEnchantingNames) {
  Item ring = make_item("Cursed ring of mana", "Oval ring", 0);
  show_as_cursed(ring);
  EXPECT_STREQ(ring.shown_name, "Cursed oval ring");
  // Marking an item twice must not put a second "Cursed" in front.
  show_as_cursed(ring);
  EXPECT_STREQ(ring.shown_name, "Cursed oval ring");
  // Raising 9 to 10 makes the number one digit longer, so the rest of the name has to move. A
  // minus number is not raised: "+1" is put before it and the "-2" stays.
  struct Case {
    const char *before, *after;
  } cases[] = {{"+9 Long sword", "+10 Long sword"}, {"+12 Long sword", "+13 Long sword"},
               {"Long sword", "+1 Long sword"},    {"-2 Long sword", "+1 -2 Long sword"},
               {"+19 Long sword", "+20 Long sword"}};
  for (const Case &c : cases) {
    Item item = named(c.before);
    raise_enchantment(item);
    EXPECT_STREQ(item.name, c.after);
    // The shown name equalled the real one before, so it has to rise with it.
    EXPECT_STREQ(item.shown_name, c.after);
  }
  Item hidden = make_item("+2 Long sword", "Strange long sword", 0);
  raise_enchantment(hidden);
  EXPECT_STREQ(hidden.name, "+3 Long sword");
  // A disguised item gains its point in secret. Changing the shown name would give away what it
  // is.
  EXPECT_STREQ(hidden.shown_name, "Strange long sword");
  EXPECT_EQ(enchantment_level("+12 Long sword"), 12);
  // 20 is the upper limit, so +19 can still be raised once. Artefacts, stacks and elixirs are
  // refused whatever their number.
  EXPECT_EQ(can_be_enchanted(named("+20 Long sword")), 0);
  EXPECT_EQ(can_be_enchanted(named("+19 Long sword")), 1);
  EXPECT_EQ(can_be_enchanted(named("The Freezer")), 0);
  EXPECT_EQ(can_be_enchanted(named("25 arrows")), 0);
  EXPECT_EQ(can_be_enchanted(named("Elixir of mana")), 0);
}
}  // namespace
