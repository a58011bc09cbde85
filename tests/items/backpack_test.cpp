// The item record, the backpack and the ground tables.
#include "base/utilities.h"
#include "characters/backpack.h"
#include "item_fixture.h"
#include "items/ground_items.h"

namespace {
using test::ItemTest;
using test::named;

TEST_F(ItemTest, FlagsAreKeptOnceInOrderAndComparedAsSets) {
  Item a = named("Long sword");
  // Adding a code the item already holds changes nothing, so three adds leave two bytes, 3 and
  // then 5, in the order they first came.
  item_add_flag(a, FLAG_FLAMING);
  item_add_flag(a, FLAG_FLAMING);
  item_add_flag(a, FLAG_SHOCKING);
  EXPECT_STREQ(a.flags, "\x03\x05");
  // Removing a code must close the gap. A zero left in its place would end the string early and
  // hide the 5 behind it.
  item_remove_flag(a, FLAG_FLAMING);
  EXPECT_STREQ(a.flags, "\x05");
  Item b = named("Long sword");
  item_add_flag(b, FLAG_SHOCKING);
  item_add_flag(b, FLAG_FLAMING);
  item_add_flag(a, FLAG_FLAMING);
  EXPECT_EQ(items_have_same_magic(a, b), 1);
  // The two items agree until b gains one more code, and a single extra code is enough to make
  // their magic differ.
  mark_broken(b);
  EXPECT_EQ(items_have_same_magic(a, b), 0);
  EXPECT_EQ(item_has_flag(b, FLAG_BROKEN), 1);
}

TEST_F(ItemTest, AFlagFieldWithoutTerminatorIsReadWithinItsBytes) {
  Item a = named("Dagger");
  // Every byte of the field now holds the icy code and there is no zero to stop at, so a search
  // has to be bounded by the size of the field and not by a terminator.
  std::memset(a.flags, FLAG_ICY, sizeof a.flags);  // as a damaged save might hold it
  EXPECT_EQ(item_has_flag(a, FLAG_ICY), 1);
  // This is the demanding lookup: nothing matches and no zero ends the search, so it runs through
  // the whole field and must stop at its last byte.
  EXPECT_EQ(item_has_flag(a, FLAG_BROKEN), 0);
  item_add_flag(a, FLAG_BROKEN);  // ten codes held: nothing is written past the field
  EXPECT_EQ(item_has_flag(a, FLAG_BROKEN), 0);
}

TEST_F(ItemTest, MakeItemCutsLongNamesAndLeavesTheItemOffTheMap) {
  // Eighty characters are more than a name can keep. The first 59 stay and the rest is dropped
  // without an error.
  std::string long_name(80, 'x');
  Item a = make_item(long_name.c_str(), "Strange", 7);
  EXPECT_EQ(std::strlen(a.name), 59u);
  // A position of -1, -1 means the item lies nowhere on the map. The ground tables read the same
  // value as a free slot, so a new item must not start at 0, 0, which is a real cell.
  EXPECT_EQ(a.x, -1);
  EXPECT_EQ(a.y, -1);
  EXPECT_EQ(a.charges, 7);
  EXPECT_STREQ(a.flags, "");
  clear_item(a);
  EXPECT_EQ(is_empty_item(a), 1);
}

TEST_F(ItemTest, StackCountsAreReadFromTheStartOfTheName) {
  // The two parsers agree on counts of up to four digits and on names that start with a letter,
  // which give 0. They part on five digits, where 12345 is a stack but no small count, and on a
  // leading space, where the stack count is 0 and the small count still finds the 4.
  struct Case {
    const char *text;
    int stack, small;
  } cases[] = {{"25 arrows", 25, 25},     {"350 coins", 350, 350}, {"9999 bolts", 9999, 9999},
               {"5 arrows", 5, 5},        {"12345 bolts", 12345, 0}, {"Long sword", 0, 0},
               {" 4 arrows", 0, 4},       {"arrows", 0, 0}};
  for (const Case &c : cases) {
    EXPECT_EQ(parse_stack_count(c.text), c.stack) << c.text;
    EXPECT_EQ(parse_small_count(c.text), c.small) << c.text;
  }
}

TEST_F(ItemTest, ABackpackHoldsTwoHundredButCountsFullAtOneHundredNinetyNine) {
  // Slots 0 to 197 are filled here, one short of the count at which the backpack reports itself
  // full. The next add makes 199 items and turns the answer to 1, although slot 199 is still free.
  for (int i = 0; i < 198; i++) ASSERT_EQ(add_item_by_names(0, "Dagger", "Dagger"), 0);
  EXPECT_EQ(backpack_full(characters[0]), 0);
  ASSERT_EQ(add_item_by_names(0, "Dagger", "Dagger"), 0);
  EXPECT_EQ(backpack_full(characters[0]), 1);
  EXPECT_EQ(add_item(0, named("Club")), 0);  // a direct add still fills slot 199
  EXPECT_STREQ(characters[0].backpack[199].name, "Club");
  // All 200 slots are taken now, so even the direct add has to refuse.
  EXPECT_EQ(add_item(0, named("Club")), -1);
  // Member 1 carries nothing, so it is the empty name that causes this refusal and not a lack of
  // room.
  EXPECT_EQ(add_item_by_names(1, "", "x"), -1);
  EXPECT_EQ(add_item(9, named("Club")), -1);  // no such record
}

TEST_F(ItemTest, EmptyingASlotOfAFullBackpackMovesTheRestDownOnce) {
  Character &c = characters[0];
  // Each slot gets a name of its own, so that the shift can be followed: after slot 5 is emptied,
  // Item 6 stands in slot 5 and Item 199 in slot 198.
  for (int i = 0; i < 200; i++) {
    char name[20];
    std::snprintf(name, sizeof name, "Item %d", i);
    c.backpack[i] = named(name);
  }
  clear_backpack_slot(c, 5);
  EXPECT_STREQ(c.backpack[4].name, "Item 4");
  EXPECT_STREQ(c.backpack[5].name, "Item 6");
  EXPECT_STREQ(c.backpack[198].name, "Item 199");
  // The last slot has no neighbour to take an item from, so it must be cleared by itself.
  // Otherwise Item 199 would be there twice.
  EXPECT_STREQ(c.backpack[199].name, "");
  EXPECT_EQ(c.backpack[199].x, -1);
}

TEST_F(ItemTest, FindingAndRemovingTakesTheLastMatchOfTheFirstMemberOnly) {
  // Member 0 holds two matches, Dagger in slot 3 and Silver dagger in slot 17, and member 2 holds
  // one more. The search ignores case and accepts a part of a name, and it answers with the
  // highest matching slot, 17.
  for (int i = 0; i < 17; i++) characters[0].backpack[i] = named("Club");
  characters[0].backpack[3] = named("Dagger");
  characters[0].backpack[17] = named("Silver dagger");
  characters[2].backpack[0] = named("Dagger");
  EXPECT_EQ(find_backpack_item(0, "DAGGER"), 17);
  // The second argument decides whether the item is taken: 0 only reports that the party has one,
  // 1 also removes it.
  EXPECT_EQ(remove_item_from_party("dagger", 0), 1);
  EXPECT_STREQ(characters[0].backpack[17].name, "Silver dagger");  // only asked
  EXPECT_EQ(remove_item_from_party("dagger", 1), 1);
  EXPECT_STREQ(characters[0].backpack[17].name, "");
  // One call takes one item. The other match of the same member and the one carried by member 2
  // both stay.
  EXPECT_STREQ(characters[0].backpack[3].name, "Dagger");
  EXPECT_STREQ(characters[2].backpack[0].name, "Dagger");
  EXPECT_EQ(remove_item_from_party("Crown", 1), 0);
}

TEST_F(ItemTest, GivingToThePartyStartsAtTheCurrentMemberAndWraps) {
  // 199 items are enough to make a backpack count as full, so giving must pass over this member
  // even though one slot is free.
  auto fill = [](int member) {
    for (int i = 0; i < 199; i++) characters[member].backpack[i] = named("Club");
  };
  // The search starts at member 5. With 5 and 6 full the crown goes to 7, and once 7 is full as
  // well the search wraps round to member 0.
  current_character = 5;
  fill(5);
  fill(6);
  EXPECT_EQ(give_item_to_party("Crown", "Crown"), 1);
  EXPECT_STREQ(characters[7].backpack[0].name, "Crown");
  fill(7);
  EXPECT_EQ(give_item_to_party("Crown", "Crown"), 1);
  EXPECT_STREQ(characters[0].backpack[0].name, "Crown");
  // This also overwrites the crown in slot 0 of member 0. With all eight members full there is no
  // taker and the result is 0.
  for (int m = 0; m < 8; m++) fill(m);
  EXPECT_EQ(give_item_to_party("Crown", "Crown"), 0);
}

TEST_F(ItemTest, GivingToThePartySkipsTheEmptySlotsOfAOneCharacterGame) {
  // The name #NOTHING marks an unused party slot. These backpacks are empty, so only the name
  // check keeps the crown from vanishing into a member who does not exist.
  for (int m = 1; m < 8; m++) std::strcpy(characters[m].name, "#NOTHING");
  for (int i = 0; i < 199; i++) characters[0].backpack[i] = named("Club");
  EXPECT_EQ(give_item_to_party("Crown", "Crown"), 0);
  for (int m = 1; m < 8; m++) EXPECT_STREQ(characters[m].backpack[0].name, "");
}

TEST_F(ItemTest, CarriedWeightAddsAPoundPerTenItemsAndTheWornOnes) {
  // A goblet weighs 1 in the fixture table. Nine of them give 9 with nothing added; ten give 10
  // plus 1 for the full group of ten, which is 11. The worn skull cap then adds its own weight of
  // 2, making 13.
  for (int i = 0; i < 9; i++) characters[0].backpack[i] = named("Goblet");
  EXPECT_EQ(carried_weight(0), 9);
  characters[0].backpack[9] = named("Goblet");
  EXPECT_EQ(carried_weight(0), 11);
  characters[0].worn[WORN_HELMET] = named("Skull cap");
  EXPECT_EQ(carried_weight(0), 13);
}

TEST_F(ItemTest, EncumbranceStepsAboveCapacityAndAboveOneAndAHalfTimesIt) {
  Character &c = characters[0];
  int k = c.carrying_capacity();
  // Very small capacities would break the table below: with k = 1 the load k + 1 = 2 is already
  // above one and a half times k and would give 2.0 instead of 1.0.
  ASSERT_GT(k, 2);
  int ballast = test::type_index("Ballast");
  struct Case {
    int weight;
    // With k = 15 the loads are 15, 16, 22 and 23. The integer division gives 22, which is still
    // within 22.5, so only 23 reaches the second step.
    double expected;
  } cases[] = {{k, 0.0}, {k + 1, 1.0}, {(3 * k) / 2, 1.0}, {(3 * k) / 2 + 1, 2.0}};
  c.backpack[0] = named("Ballast");
  for (const Case &t : cases) {
    // The member carries just this one item, so changing the weight of its type sets the whole
    // load exactly. The change does not reach other tests, because the fixture loads its table
    // again before each one.
    item_types[ballast].weight = (int16_t)t.weight;
    update_encumbrance(c);
    EXPECT_EQ(c.values[VALUE_ENCUMBRANCE], t.expected) << "weight " << t.weight << " capacity " << k;
  }
}

TEST_F(ItemTest, GroundDropsUseTheBattleTableInBattleAndRefuseWhenFull) {
  EXPECT_EQ(drop_item_on_ground(named("Dagger"), 10, 11), 0);
  EXPECT_STREQ(ground_items[0].name, "Dagger");
  EXPECT_EQ(ground_items[0].x, 10);
  EXPECT_EQ(ground_item_icons[0].sheet_x, 96);  // a plain weapon's picture
  // From here the same calls work on the battle table. The dagger in slot 0 of the ordinary table
  // must survive both the drop and the removal made during battle.
  battle_flag = 1;
  EXPECT_EQ(drop_item_on_ground(named("Crown"), 3, 4), 0);
  EXPECT_STREQ(battle_ground_items[0].name, "Crown");
  // A slot counts as taken as soon as its x is not -1, so setting x alone fills the table. Slot 0
  // already holds the crown.
  for (int i = 1; i < battle_ground_item_capacity; i++) battle_ground_items[i].x = 1;
  EXPECT_EQ(drop_item_on_ground(named("Club"), 3, 4), -1);
  remove_ground_item(0);
  EXPECT_EQ(battle_ground_items[0].x, -1);
  battle_flag = 0;
  EXPECT_STREQ(ground_items[0].name, "Dagger");
}

TEST_F(ItemTest, GroundIconOffsetsDependOnTheSlotAloneAndLeaveTheDiceAlone) {
  ground_items[7] = named("Orb of Fire");
  ground_items[7].x = 5;
  ground_items[7].y = 5;
  ground_items[8] = named("Dagger");
  ground_items[8].x = 5;
  ground_items[8].y = 5;
  // The count of random draws is compared before and after, because asking for a picture must not
  // use up a draw and so change what the game rolls next.
  long draws = random_draw_count();
  GroundItemIcon orb = ground_item_icon(7), first = ground_item_icon(8), again = ground_item_icon(8);
  EXPECT_EQ(random_draw_count(), draws);
  EXPECT_EQ(orb.offset_x, 0);
  EXPECT_EQ(orb.offset_y, 0);
  EXPECT_EQ(orb.sheet_x, 192);
  // The same slot asked twice must give the same offset, or an item would jump about each time it
  // is drawn.
  EXPECT_EQ(first.offset_x, again.offset_x);
  EXPECT_EQ(first.offset_y, again.offset_y);
  EXPECT_GE(first.offset_x, 0);
  EXPECT_LE(first.offset_x, 15);
  battle_flag = 1;
  // Slot 7 is asked twice in battle with different items in it. Equal offsets show that the slot
  // decides and that the orb loses the fixed 0, 0 it has outside battle.
  battle_ground_items[7] = ground_items[7];
  GroundItemIcon battle_orb = ground_item_icon(7);
  battle_ground_items[7] = named("Dagger");
  GroundItemIcon battle_dagger = ground_item_icon(7);
  battle_flag = 0;
  EXPECT_EQ(battle_orb.offset_x, battle_dagger.offset_x);  // on the battlefield an orb is like any item
  EXPECT_EQ(battle_orb.offset_y, battle_dagger.offset_y);
  // This is the map cell at 5, 5, where the dagger of slot 8 lies. With the value 156 there the
  // item gets no picture, which a sheet_x of -1 reports.
  level_map[5 * 97 + 5] = 156;
  EXPECT_EQ(ground_item_icon(8).sheet_x, -1);
}

TEST_F(ItemTest, ItemPicturesFollowTheNameRules) {
  // Some names contain others, so the order of the rules matters: Crossbow contains bow and still
  // needs a cell of its own, 64 instead of the 32 of Long bow. A name that no rule knows falls
  // back to 192, 192.
  struct Case {
    const char *name;
    int x, y;
  } cases[] = {
      {"The Coral Key", 1984, 416}, {"Food ration", 224, 128}, {"Nothing known", 192, 192},
      {"Skull cap", 96, 224},       {"Battleaxe", 160, 224},   {"Long bow", 32, 192},
      {"Crossbow", 64, 192},        {"Staff", 0, 192},         {"Club", 192, 224},
      {"Mace", 352, 256},           {"Spear", 160, 160},       {"Scale mail", 512, 96},
      {"Plate", 416, 64},           {"Leather armour", 480, 96}, {"Small shield", 32, 160},
      {"Ring of mana", 128, 192},   {"Potion of light", 288, 256}, {"Elixir of mana", 128, 256},
      {"Ruby", 1376, 384},          {"25 arrows", 1472, 320},  {"Flute", 64, 160},
  };
  for (const Case &c : cases) {
    IconCell cell = item_icon(c.name);
    EXPECT_EQ(cell.x, c.x) << c.name;
    EXPECT_EQ(cell.y, c.y) << c.name;
  }
  // On level 93 the same potion has another cell. The fixture sets the level back to 1 before each
  // test.
  current_level = 93;
  EXPECT_EQ(item_icon("Potion of light").x, 320);
  EXPECT_EQ(item_icon("Potion of light").y, 1120);
}
}  // namespace
