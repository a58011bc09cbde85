// Putting on and taking off: every slot kind, the two-hand rule (also with a
// full backpack), the curse tests, the quiver and the charges of worn items.
#include "inventory_fixture.h"

namespace {

using test::named;
using test::still_open;

// Moves items between Ann's backpack and her worn slots by scripted keys, and checks that nothing
// is lost on the way. wear() writes a slot directly, past all the rules of the screen, to build
// the starting state; run() and take_off() then go through the real key handling. Most checks come
// in pairs, the slot and the backpack, because an item that leaves one has to turn up in the
// other.
class Equipping : public test::InventoryTest {
 protected:
  Character &ann() { return characters[0]; }
  void wear(int slot, const char *name) { ann().worn[slot] = named(name); }
  std::string worn(int slot) { return ann().worn[slot].name; }
  // Finds the row of the equipment panel that stands for a slot, since the cursor counts rows, not
  // slots; -1 when no row shows it.
  int line_of(int slot) {
    for (int i = 0; i < equipment_lines; i++)
      if (equipment_line_slots[i] == slot) return i;
    return -1;
  }
  // Tab moves to the equipment panel and Space takes the item off. The 'q' answers a refusal box;
  // without a box it leaves the screen open. For the text of a refusal pass box_read 2, the read
  // that follows Tab and Space.
  int take_off(int slot, int box_read = -1) {
    equipment_cursor = line_of(slot);
    return run(0, {key_code_tab, key_code_space, 'q'}, box_read);
  }
};

TEST_F(Equipping, EveryKindGoesToItsSlotAndTheOldItemBackIntoTheBackpack) {
  struct Case {
    const char *item;
    int answer;
    int slot;
  } cases[] = {
      {"Skull cap", 0, WORN_HELMET},         {"Amulet of health", 0, WORN_NECK},
      {"Cloak", 0, WORN_CLOAK},              {"Leather armour", 0, WORN_ARMOUR},
      {"Sword", 'r', WORN_RIGHT_HAND},       {"Sword", 'l', WORN_LEFT_HAND},
      {"Small shield", 'r', WORN_RIGHT_HAND}, {"Small shield", 'l', WORN_LEFT_HAND},
      {"Ring of damage", 'r', WORN_RIGHT_RING}, {"Ring of damage", 'l', WORN_LEFT_RING},
      {"Gauntlets", 0, WORN_GAUNTLETS},      {"Boots", 0, WORN_BOOTS},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.item);
    fresh(0);
    // A goblet is none of the kinds under test, so finding it in the backpack can only mean that
    // it was pushed out of this slot.
    wear(c.slot, "Goblet");
    give(0, c.item);
    // Only hands and rings ask for a side; the other kinds go on at once, and a further key would
    // reach the screen itself.
    if (c.answer) EXPECT_EQ(run(0, {key_code_space, c.answer}), still_open);
    else EXPECT_EQ(run(0, {key_code_space}), still_open);
    EXPECT_EQ(worn(c.slot), c.item);
    // One item went out and one came in, so a count of 2 would mean a copy was left behind.
    EXPECT_EQ(used_slots(0), 1);
    EXPECT_TRUE(carries(0, "Goblet"));
    EXPECT_EQ(trade_list_count, 1);
  }
}

TEST_F(Equipping, AnAnswerOtherThanRightOrLeftChangesNothing) {
  give(0, "Sword");
  EXPECT_EQ(run(0, {key_code_space, key_code_esc}), still_open);
  EXPECT_EQ(worn(WORN_RIGHT_HAND), "");
  EXPECT_EQ(worn(WORN_LEFT_HAND), "");
  EXPECT_TRUE(carries(0, "Sword"));
}

TEST_F(Equipping, TwoHandedWeaponsPushTheOtherHandEmpty) {
  wear(WORN_RIGHT_HAND, "Sword");
  wear(WORN_LEFT_HAND, "Small shield");
  give(0, "Battleaxe");
  // The axe is put into the right hand, but the shield in the left must go back as well.
  EXPECT_EQ(run(0, {key_code_space, 'r'}), still_open);
  EXPECT_EQ(worn(WORN_RIGHT_HAND), "Battleaxe");
  EXPECT_EQ(worn(WORN_LEFT_HAND), "");
  EXPECT_TRUE(carries(0, "Sword"));
  EXPECT_TRUE(carries(0, "Small shield"));

  // Anything put into the other hand pushes the two-handed weapon out.
  fresh(0);
  wear(WORN_RIGHT_HAND, "Battleaxe");
  give(0, "Dagger");
  // The same rule from the other side: the dagger goes left, and the axe leaves the right hand.
  EXPECT_EQ(run(0, {key_code_space, 'l'}), still_open);
  EXPECT_EQ(worn(WORN_LEFT_HAND), "Dagger");
  EXPECT_EQ(worn(WORN_RIGHT_HAND), "");
  EXPECT_TRUE(carries(0, "Battleaxe"));
}

TEST_F(Equipping, TwoHandRuleWithAFullBackpackLosesNothing) {
  wear(WORN_RIGHT_HAND, "Sword");
  wear(WORN_LEFT_HAND, "Small shield");
  give(0, "Battleaxe");
  // The axe would free one slot while sword and shield need two, so the change must be refused
  // before anything moves.
  fill_backpack(0, backpack_size);
  EXPECT_EQ(run(0, {key_code_space, 'r', 'q'}, 2), still_open);
  EXPECT_TRUE(box_shows("There's no room in Ann's backpack."));
  EXPECT_EQ(worn(WORN_RIGHT_HAND), "Sword");
  EXPECT_EQ(worn(WORN_LEFT_HAND), "Small shield");
  EXPECT_TRUE(carries(0, "Battleaxe"));
  EXPECT_EQ(used_slots(0), backpack_size);

  // With one slot free both pushed items find room.
  clear_item(pack(0, backpack_size - 1));
  // The axe's own slot and the cleared one take the two pushed items, and the backpack ends full
  // again.
  EXPECT_EQ(run(0, {key_code_space, 'r'}), still_open);
  EXPECT_EQ(worn(WORN_RIGHT_HAND), "Battleaxe");
  EXPECT_TRUE(carries(0, "Sword"));
  EXPECT_TRUE(carries(0, "Small shield"));
  EXPECT_EQ(used_slots(0), backpack_size);
}

TEST_F(Equipping, CursedItemsGoOnFreelyAndThenStay) {
  Item cap = named("Cursed Skull cap");
  // The shown name hides the curse, as for an item whose nature the party has not found out.
  std::strcpy(cap.shown_name, "Skull cap");
  ann().worn[WORN_HELMET] = cap;
  give(0, "Crown");
  EXPECT_EQ(run(0, {key_code_space, 'q'}, 1), still_open);
  EXPECT_TRUE(box_shows("You can't. Your current helmet seems to be cursed."));
  // The failed attempt reveals the curse: the shown name changes, while the cap stays on.
  EXPECT_EQ(std::string(ann().worn[WORN_HELMET].shown_name), "Cursed skull cap");
  EXPECT_TRUE(carries(0, "Crown"));

  give(0, "Cursed ring of damage");
  list_cursor = 1;
  platform::reset_script();
  EXPECT_EQ(run(0, {key_code_south, key_code_space, 'r'}), still_open);
  EXPECT_EQ(worn(WORN_RIGHT_RING), "Cursed ring of damage");
  // The ring went on without any warning; its curse shows only when it should come off.
  EXPECT_EQ(take_off(WORN_RIGHT_RING, 2), still_open);
  EXPECT_TRUE(box_shows("You can't. It seems to be cursed."));
  EXPECT_EQ(worn(WORN_RIGHT_RING), "Cursed ring of damage");

  // Weapons have no curse test.
  wear(WORN_RIGHT_HAND, "Cursed sword");
  fresh(1);
  characters[1].worn[WORN_RIGHT_HAND] = named("Cursed sword");
  give(1, "Mace");
  current_character = 1;
  EXPECT_EQ(run(0, {key_code_space, 'r'}), still_open);
  EXPECT_EQ(std::string(characters[1].worn[WORN_RIGHT_HAND].name), "Mace");
  EXPECT_TRUE(carries(1, "Cursed sword"));
}

TEST_F(Equipping, TheQuiverTakesTwentyAndLeavesThePlainRest) {
  // 15 arrows and a stack of 12 make 27: the quiver fills to 20, and 7 stay in the backpack
  // without the word "fire".
  ann().arrows = 15;
  Item special = named("12 fire arrows");
  give(0, "Dagger");
  add_item(0, special);
  list_cursor = 0;
  EXPECT_EQ(run(0, {key_code_south, key_code_space}), still_open);
  EXPECT_EQ(ann().arrows, 20);
  EXPECT_TRUE(carries(0, "7 arrows"));
  EXPECT_EQ(std::string(pack(0, 1).shown_name), "7 arrows");

  // A full quiver: the stack stays, now under the plain text.
  give(0, "4 fire arrows");
  EXPECT_EQ(run(0, {key_code_south, key_code_south, key_code_space}), still_open);
  // Nothing was taken, yet the stack has lost its special name.
  EXPECT_EQ(ann().arrows, 20);
  EXPECT_TRUE(carries(0, "4 arrows"));

  ann().bolts = 0;
  fresh(2);
  give(2, "9 bolts");
  give(2, "Magic arrows");  // no count to read: stays as it is
  current_character = 2;
  EXPECT_EQ(run(0, {key_code_space}), still_open);
  // All 9 bolts fit into the quiver, so no rest is left and the stack disappears.
  EXPECT_EQ(characters[2].bolts, 9);
  EXPECT_FALSE(carries(2, "9 bolts"));
  EXPECT_EQ(run(0, {key_code_space}), still_open);
  EXPECT_TRUE(carries(2, "Magic arrows"));
  EXPECT_EQ(characters[2].arrows, 0);
}

TEST_F(Equipping, TakingOffResetsSomeChargesAndNeedsRoom) {
  struct Case {
    // The reset is no simple limit: 35 drops to 0, while the higher 41 and 89 are kept.
    int charges, after;
  } cases[] = {{35, 0}, {60, 0}, {100, 0}, {29, 29}, {41, 41}, {89, 89}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.charges);
    fresh(0);
    ann().worn[WORN_LEFT_RING] = make_item("Ring of damage", "Ring of damage", (int16_t)c.charges);
    EXPECT_EQ(take_off(WORN_LEFT_RING), still_open);
    EXPECT_EQ(worn(WORN_LEFT_RING), "");
    EXPECT_EQ(pack(0, 0).charges, c.after);
  }
  wear(WORN_BOOTS, "Boots");
  fill_backpack(0, 199);
  // Without room the boots must stay on instead of vanishing.
  EXPECT_EQ(take_off(WORN_BOOTS, 2), still_open);
  EXPECT_TRUE(box_shows("There's no room in Ann's backpack."));
  EXPECT_EQ(worn(WORN_BOOTS), "Boots");
}

}  // namespace
