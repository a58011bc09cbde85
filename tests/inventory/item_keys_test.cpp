// The item keys: the use keys' refusals and results, dropping (also onto a
// full ground table), passing items on, splitting and combining stacks,
// emptying the quiver, and identifying with a member's spell.
#include <cstring>
#include <functional>

#include "base/utilities.h"
#include "characters/experience.h"
#include "characters/skills.h"
#include "inventory_fixture.h"
#include "map_turn/game_clock.h"
#include "inventory_screen/inventory_view.h"
#include "items/item_names.h"
#include "spells/spell_table.h"

namespace {

using test::named;
using test::still_open;

// Plays the inventory screen's item keys from a script and checks what they leave behind: the
// returned value, the message box, the backpacks, the ground and the cursor. A run whose keys are
// used up while the screen still waits gives still_open, the usual result here. To look at a box,
// a test adds a spare 'q' and has the screen kept at that read; reads count from 0, so in {'D',
// 'q'} the box after 'D' is seen at read 1. Refusals are checked twice over, by their message and
// by the item staying where it was. The identify tests add two casters and feed the random
// numbers.
class ItemKeys : public test::InventoryTest {
 protected:
  // 1 when the screen kept by run() shows no message box, only itself.
  bool no_box() {
    BITMAP *kept = platform::script().snapshot;
    BITMAP *scr = platform::screen_bitmap();
    // A run that kept no picture counts as a failure, so a wrong read number can't pass as "no
    // box".
    if (!kept || !scr) return false;
    // Repaints the screen from the present state to compare it with the kept picture. Call this
    // before changing anything the screen shows, or the two differ without any box.
    draw_inventory_screen();
    // Compares just this patch, 240 by 40 pixels in the middle of the screen, and takes any
    // differing pixel there as a box.
    for (int y = 160; y < 200; y++)
      for (int x = 200; x < 440; x++)
        if (getpixel(kept, x, y) != getpixel(scr, x, y)) return false;
    return true;
  }
  void arrows(int member, const char *name) { give(member, name); }
  // Goes in slot order and skips empty slots, so the lists below check the order of the items but
  // not gaps between them.
  std::vector<std::string> names_of(int member) {
    std::vector<std::string> out;
    for (const Item &item : characters[member].backpack)
      if (item.name[0]) out.push_back(item.name);
    return out;
  }
  // Split the stack under the cursor with the typed answer.
  void split(const char *answer) {
    // Scripts its keys itself because the answer is typed as text, which run() has no way to pass:
    // 'E' asks, the text answers, Enter confirms.
    platform::reset_script();
    test::press('E');
    platform::script_text(answer);
    platform::script_key(KEY_ENTER, 13);
    try {
      // Ends by running out of keys in the usual case. The exception is swallowed and the result
      // ignored, since callers look at the backpack.
      inventory_screen(0, 1);
    } catch (const platform::ScriptExhausted &) {
    }
  }
};

TEST_F(ItemKeys, AnEmptyBackpack) {
  // With nothing under the cursor these keys pass silently, unlike 'Z' below, which shows its
  // refusal even then.
  for (int key : {'D', 'r', 'u', 'e', 'd', 't', 'g'}) {
    SCOPED_TRACE(static_cast<char>(key));
    EXPECT_EQ(run(0, {key, 'q'}, 1), still_open);
    EXPECT_TRUE(no_box());
  }
  EXPECT_EQ(run(0, {'Z', 'q'}, 1), still_open);
  EXPECT_TRUE(box_shows("You can't zap this item."));
  // The refusal belongs in the box alone; no text may be left in the message buffer.
  EXPECT_TRUE(message_buffer[0] == 0);
}

TEST_F(ItemKeys, UseKeysRefuse) {
  struct Case {
    const char *item;
    int key;
    std::function<void()> setup;
    const char *message;
  } cases[] = {
      {"Dagger", 'D', [] {}, "You can't drink this item."},
      {"Potion of healing", 'D', [] { characters[0].dead = 1; }, "This character is dead."},
      {"Dagger", 'e', [] {}, "You can't eat this item."},
      {"Carrot", 'e', [] { characters[0].dead = 1; }, "This character is dead."},
      {"Carrot", 'e', [] { characters[0].race = RACE_GOLEM; }, "This character can not eat."},
      {"Lotus flower", 'e', [] { characters[0].race = RACE_GOLEM; }, "This character can not eat."},
      {"Dagger", 'r', [] {}, "You can't read this item."},
      {"Dagger", 'u', [] {}, "You can't use this item."},
      {"Dagger", 'Z', [] {}, "You can't zap this item."},
      {"Wand of fire dart", 'Z', [] { characters[0].dead = 1; }, "This character is dead."},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.item) + " " + static_cast<char>(c.key));
    // Makes Ann plain again, undoing the death or race set by the case before. It has to come
    // before the setup, which it would otherwise wipe out.
    fresh(0);
    give(0, c.item);
    c.setup();
    EXPECT_EQ(run(0, {c.key, 'q'}, 1), still_open);
    EXPECT_TRUE(box_shows(c.message));
    // A refused use must not consume the item.
    EXPECT_TRUE(carries(0, c.item));
  }
  // A dead member neither reads nor uses: nothing happens.
  characters[0].dead = 1;
  give(0, "Scroll of light");
  // Read 2 comes after both keys, so one kept picture covers 'r' and 'u' together.
  EXPECT_EQ(run(0, {'r', 'u', 'q'}, 2), still_open);
  EXPECT_TRUE(no_box());
}

TEST_F(ItemKeys, UseKeysHandTheItemOnAndEndTheVisit) {
  struct Case {
    const char *item;
    int key;
    int result;
  } cases[] = {
      {"Potion of healing", 'D', inventory_item_used}, {"Carrot", 'e', inventory_item_used},
      {"Lotus flower", 'e', inventory_item_used},      {"Wand of fire dart", 'Z', inventory_item_used},
      {"Scroll of light", 'r', inventory_visit_ended}, {"Bandage", 'u', inventory_item_used},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.item);
    fresh(0);
    give(0, c.item);
    // No spare key follows: the use itself must close the screen. If it went on waiting, the
    // result would be still_open.
    EXPECT_EQ(run(0, {c.key}), c.result);
  }
}

// On the map an item used from the screen takes a turn of the map: the
// clock goes on (in a battle the acting creature's points pay instead).
TEST_F(ItemKeys, OnTheMapAnItemUsedTakesATurnOfTheMap) {
  struct Case {
    const char *item;
    int key;
    int result;
  } cases[] = {
      {"Carrot", 'e', inventory_item_used},
      {"Potion of light", 'D', inventory_item_used},
      {"Scroll of light", 'r', inventory_visit_ended},
  };
  const GameClock noon = {12, 0, 0, 1, 0, 753};
  for (const auto &[item, key, result] : cases) {
    SCOPED_TRACE(item);
    fresh(0);
    give(0, item);
    // Set again for each case, because the case before has already moved the clock.
    game_clock = noon;
    EXPECT_EQ(run(0, {key}), result);
    // Asks whether the clock changed at all, not by how much.
    EXPECT_NE(std::memcmp(&game_clock, &noon, sizeof game_clock), 0);
  }
}

// The sheets and the skills screen, reached from the inventory, lead on to
// it again: an inventory that waits for its first key is open.
TEST_F(ItemKeys, TheSheetsAndTheSkillsLeadOnToTheInventory) {
  struct Case {
    std::initializer_list<int> keys;
    int result;
  } cases[] = {
      {{'x', 'i'}, still_open},           {{'z', 'i'}, still_open},
      {{'z', 'x', 'i'}, still_open},      {{'x', 'z', 'i'}, still_open},
      {{'x', 'i', key_code_esc}, inventory_visit_ended},
      {{'x', key_code_esc}, inventory_visit_ended}, {{'z', key_code_esc}, inventory_visit_ended},
  };
  fresh(0);
  for (const Case &c : cases) {
    // Each run starts from browsing, whatever mode the screens of the previous case left.
    upgrade_mode = UPGRADE_BROWSE;
    EXPECT_EQ(run(0, c.keys), c.result);
    // Shows that the last key brought the result. In {'x', 'i', Esc} an early end at 'i' would
    // return the same value but leave Esc in the script.
    EXPECT_TRUE(platform::script().keys.empty());
  }
}

TEST_F(ItemKeys, DropPutsTheItemOnThePartysCellUnlessTheGroundIsFull) {
  give(0, "Dagger");
  give(0, "Sword");
  give(0, "Mace");
  inventory_ground_x = 3;  // the list shows another cell; drops go to the party's
  // The End key takes the cursor to the last of the three items, the Mace in slot 2. Once it is
  // dropped two remain, so the cursor must step back to 1.
  EXPECT_EQ(run(0, {key_code_south_west, 'd'}), still_open);
  EXPECT_EQ(std::string(ground_items[0].name), "Mace");
  EXPECT_EQ(ground_items[0].x, 10);
  EXPECT_EQ(ground_items[0].y, 10);
  EXPECT_EQ(ground_items_here, 1);
  EXPECT_EQ(list_cursor, 1);
  EXPECT_FALSE(carries(0, "Mace"));

  // Starts at 1 because the Mace holds record 0. The rest of the table is filled on a far cell, so
  // the refusal comes from the whole table being full and not from the party's own cell.
  for (int n = 1; n < ground_item_capacity; n++) drop_item_on_ground(named("Ballast"), 40, 40);
  EXPECT_EQ(run(0, {'d', 'q'}, 1), still_open);
  EXPECT_TRUE(box_shows("There is no room on the ground here."));
  EXPECT_TRUE(carries(0, "Dagger"));
  EXPECT_EQ(used_slots(0), 2);
}

TEST_F(ItemKeys, TransferRefusesInOrderAndGiveDoesNot) {
  transfer_target = 1;
  give(0, "Dagger");
  give(0, "Sword");
  Character &bert = characters[1];
  struct Case {
    std::function<void()> setup;
    const char *message;
  } cases[] = {
      {[] { fill_backpack(1, 199); }, "There's no room in Bert's backpack."},
      {[&bert] {
         // Bert is overloaded and dead at once here, and the box speaks of the load, so weight is
         // asked about before death.
         for (int &a : bert.attributes) a = 1;
         give(1, "Scale mail");
         give(1, "Scale mail");
         bert.dead = 1;
       },
       "Bert can't carry anymore."},
      {[&bert] { bert.dead = 1; }, "Bert is dead and can't carry any items."},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.message);
    // Drops the load and the death of the case before, so that each message has its own cause.
    fresh(1);
    c.setup();
    EXPECT_EQ(run(0, {'t', 'q'}, 1), still_open);
    EXPECT_TRUE(box_shows(c.message));
    EXPECT_EQ(used_slots(0), 2);
  }
  // Give asks nothing of the receiver, even a dead one.
  EXPECT_EQ(run(0, {key_code_south, 'g'}), still_open);
  EXPECT_TRUE(carries(1, "Sword"));
  EXPECT_EQ(list_cursor, 0);
  // Bert must be alive and empty again, or 't' would refuse as it did above.
  fresh(1);
  EXPECT_EQ(run(0, {'t'}), still_open);
  EXPECT_TRUE(carries(1, "Dagger"));
  EXPECT_EQ(used_slots(0), 0);
  // A receiver with no free slot at all keeps the giver's item where it is.
  give(0, "Mace");
  // 't' already refused at 199 used slots; 'g' is tried with all of them taken, where the item
  // would have nowhere to go.
  fill_backpack(1, backpack_size);
  EXPECT_EQ(run(0, {'g', 'q'}, 1), still_open);
  EXPECT_TRUE(box_shows("There's no room in Bert's backpack."));
  EXPECT_TRUE(carries(0, "Mace"));
}

TEST_F(ItemKeys, SplittingAStack) {
  give(0, "Dagger");
  EXPECT_EQ(run(0, {'E', 'q'}, 1), still_open);
  EXPECT_TRUE(box_shows("You must select arrows/bolts first."));
  fresh(0);
  give(0, "10 arrows");
  // The whole stack, nothing, an empty answer and text that isn't a number: none of them may split
  // the 10 arrows.
  for (const char *answer : {"10", "0", "", "x3"}) {
    SCOPED_TRACE(answer);
    split(answer);
    EXPECT_EQ(names_of(0), std::vector<std::string>({"10 arrows"}));
  }
  split("3");
  // The typed count comes first and the rest follows it: 3, then 10 - 3 = 7.
  EXPECT_EQ(names_of(0), std::vector<std::string>({"3 arrows", "7 arrows"}));
  // The new stack's shown name must carry the new count too, not just its real name.
  EXPECT_EQ(std::string(pack(0, 1).shown_name), "7 arrows");
  // A split needs another slot, and with 199 used it is refused.
  fill_backpack(0, 199);
  EXPECT_EQ(run(0, {'E', 'q'}, 1), still_open);
  EXPECT_TRUE(box_shows("There's no room in Ann's backpack."));
}

TEST_F(ItemKeys, CombiningStacks) {
  EXPECT_EQ(run(0, {'C', 'q'}, 1), still_open);
  EXPECT_TRUE(box_shows("You don't have any arrows/bolts."));
  give(0, "5 arrows");
  give(0, "Dagger");
  give(0, "7 arrows");
  give(0, "4 bolts");
  // The cursor starts on the bolts in slot 3. The 5 and 7 arrows become one stack of 12 while the
  // bolts stay apart, so three items remain and the cursor moves to 2.
  EXPECT_EQ(run(0, {key_code_south_west, 'C'}), still_open);
  EXPECT_EQ(names_of(0), std::vector<std::string>({"Dagger", "12 arrows", "4 bolts"}));
  EXPECT_EQ(list_cursor, 2);
  // Totals past four digits make more stacks, each one readable again.
  fresh(0);
  give(0, "9000 arrows");
  give(0, "2000 arrows");
  EXPECT_EQ(run(0, {'C'}), still_open);
  // 9000 + 2000 = 11000, which is one full stack of 9999 and a second of 1001.
  EXPECT_EQ(names_of(0), std::vector<std::string>({"9999 arrows", "1001 arrows"}));
}

TEST_F(ItemKeys, EmptyingTheQuiver) {
  characters[0].arrows = 20;
  // The quiver's count turns into a stack in the backpack and must go to zero, or the arrows would
  // exist twice.
  EXPECT_EQ(run(0, {'Q'}), still_open);
  EXPECT_EQ(names_of(0), std::vector<std::string>({"20 arrows"}));
  EXPECT_EQ(characters[0].arrows, 0);
  EXPECT_EQ(characters[0].bolts, 0);
  characters[0].bolts = 3;
  characters[0].dead = 1;
  EXPECT_EQ(run(0, {'Q', 'q'}, 1), still_open);
  EXPECT_TRUE(box_shows("Ann is dead and can't carry any items."));
  // Refused for a dead member, so the bolts stay in the quiver and aren't lost.
  EXPECT_EQ(characters[0].bolts, 3);
}

TEST_F(ItemKeys, OnTheGroundListSplitCombineAndQuiverLeaveRecord8Alone) {
  drop_item_on_ground(named("10 arrows"), 10, 10);
  drop_item_on_ground(named("5 arrows"), 10, 10);
  // Gives record 8 a sword and arrows as markers: had a key worked on its backpack or quiver
  // instead of the ground list, these would change.
  give(8, "Sword");
  characters[8].arrows = 7;
  // Read 3 follows all three keys, so one picture shows that none of them opened a box.
  EXPECT_EQ(run(6, {'E', 'C', 'Q', 'q'}, 3), still_open);
  EXPECT_TRUE(no_box());
  EXPECT_EQ(names_of(8), std::vector<std::string>({"Sword"}));
  EXPECT_EQ(characters[8].arrows, 7);
  EXPECT_EQ(std::string(ground_items[0].name), "10 arrows");
  EXPECT_EQ(std::string(ground_items[1].name), "5 arrows");
}

// Readies Cara and Dunk as equal casters of Identify and puts a disguised potion in Ann's first
// slot. The base SetUp has to run first, since it makes the members afresh. Prayer is then raised
// in steps of 5 until the chance reaches 50 or the steps run out.
class IdentifySpell : public ItemKeys {
 protected:
  void SetUp() override {
    ItemKeys::SetUp();
    for (int m : {2, 3}) {
      characters[m].known_spells[SPELL_IDENTIFY] = 1;
      characters[m].magic_points = 10;
    }
    // Prayer enough for an even chance.
    for (int base = 0; base < 2000 && chance() < 50; base += 5)
      for (int m : {2, 3}) characters[m].values[skill_value_entry(SKILL_PRAYER)] = base;
    Item potion = named("Potion of healing");
    std::strcpy(potion.shown_name, "Bubbling potion");
    add_item(0, potion);
  }
  // Reads Cara alone, which is enough because both casters get the same value. A skill of 160 and
  // a spell level of 10 would give 160 - 100 - 10 = 50.
  int chance() {
    int position = find_spell_index(SPELL_IDENTIFY);
    return characters[2].get_skill(SKILL_PRAYER) - 100 - spell_table[position].level;
  }
};

TEST_F(IdentifySpell, TheLowerOfTwoEqualCastersSucceedsOrFails) {
  // The fed numbers need a chance from 1 to 99: then 0 lies below it and succeeds, while 99
  // doesn't and fails.
  ASSERT_GT(chance(), 0);
  ASSERT_LE(chance(), 99);
  const int success = 0, failure = 99;
  feed_random(&failure, 1);
  EXPECT_EQ(run(0, {'I', 'q'}, 1), still_open);
  EXPECT_TRUE(box_shows("Cara failed to cast the Identify spell."));
  // A failed cast still costs Cara her magic points. That is why the next run falls to Dunk, the
  // other caster.
  EXPECT_EQ(characters[2].magic_points, 0);
  EXPECT_EQ(characters[3].magic_points, 10);
  EXPECT_EQ(std::string(pack(0, 0).shown_name), "Bubbling potion");

  feed_random(&success, 1);
  EXPECT_EQ(run(0, {'I', 'q'}, 1), still_open);
  EXPECT_TRUE(box_shows("Dunk identifies the item as: Potion of healing"));
  EXPECT_EQ(std::string(pack(0, 0).shown_name), "Potion of healing");
  EXPECT_TRUE(is_item_identified(pack(0, 0)));

  // Neither caster has enough points left by now, so the same key is refused before any cast.
  EXPECT_EQ(run(0, {'I', 'q'}, 1), still_open);
  EXPECT_TRUE(box_shows(
      "No one in your party knows the Identify spell or you don't have enough magic points to cast it."));
}

TEST_F(IdentifySpell, NoNeedForAKnownItem) {
  give(0, "Dagger");
  // Steps down to the Dagger, past the potion in slot 0. The extra key moves the box to read 2.
  EXPECT_EQ(run(0, {key_code_south, 'I', 'q'}, 2), still_open);
  EXPECT_TRUE(box_shows("There is no need to identify this item."));
  // The refusal comes before the cast, so no magic is spent.
  EXPECT_EQ(characters[2].magic_points, 10);
}

TEST_F(IdentifySpell, OnTheGroundListTheGroundItemItselfIsIdentified) {
  Item ring = named("Ring of damage");
  std::strcpy(ring.shown_name, "Strange ring");
  for (int n = 0; n < 250; n++) drop_item_on_ground(named("Ballast"), 40, 40);
  drop_item_on_ground(ring, 10, 10);  // slot 250: beyond every backpack
  Item wares = named("Dagger");
  std::strcpy(wares.shown_name, "Odd dagger");
  // A decoy in record 8's first slot: it would be identified if the screen took the list's row for
  // a backpack slot.
  add_item(8, wares);
  const int success = 0;
  feed_random(&success, 1);
  EXPECT_EQ(run(6, {'I', 'q'}), still_open);
  EXPECT_EQ(std::string(ground_items[250].shown_name), "Ring of damage");
  EXPECT_EQ(std::string(pack(8, 0).shown_name), "Odd dagger");
}

}  // namespace
