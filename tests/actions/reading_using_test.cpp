// Reading, zapping and using: who may read, the books' answers, scrolls and
// wands casting their spells, keys in locks and holes, the Orbs, removing
// curses and a member's own repair.
#include <cstring>

#include "actions/reading_using.h"
#include "actions/repairing.h"
#include "base/utilities.h"
#include "characters/skills.h"
#include "inventory/curse_removal.h"
#include "inventory/item_use_fixture.h"
#include "items/item_names.h"
#include "spells/spell_table.h"
#include "world_data/quest_variables.h"
#include "world_data/story_state.h"
#include "inventory_screen/use_places.h"

namespace {

using test::named;

// Each test puts one named item into the first slot of Ann's backpack, reads, zaps or uses it,
// then compares the messages, the backpack and the clock. The item starts from a fresh Ann, an
// empty message buffer and a restarted clock, so one test can run many cases without an earlier
// one showing through.
class Reading : public test::ItemUseTest {
 protected:
  Character &ann() { return characters[0]; }
  // Returns the backpack slot itself, not the local item, so a charge spent or a name changed by
  // the call under test can be read through the reference. Calling it again starts Ann afresh, so
  // take a new reference for each case.
  Item &holding(const char *name, int charges = 0) {
    fresh(0);
    message_buffer[0] = 0;
    start_clock();
    Item item = named(name);
    item.charges = static_cast<int16_t>(charges);
    add_item(0, item);
    return pack(0, 0);
  }
  void read(const char *name) { read_book(holding(name), 0, use_on_the_map); }
};

// The second case relies on holding() to bring Ann back to life; otherwise the death message would
// come up again instead of the one about reading.
TEST_F(Reading, TheDeadAndTheIlliterateDoNotRead) {
  Item &scroll = holding("Scroll of light");
  ann().dead = 1;
  read_book(scroll, 0, use_on_the_map);
  EXPECT_EQ(messages(), "Ann is dead - impossible to read. ");
  Item &again = holding("Scroll of light");
  ann().attributes[ATTR_INTELLIGENCE] = 6;
  read_book(again, 0, use_on_the_map);
  EXPECT_EQ(messages(), "Ann doesn't know how to read. ");
  EXPECT_TRUE(carries(0, "Scroll of light")) << "a scroll is gone before its spell acts: none was cast";
}

TEST_F(Reading, BooksAnswerAndSpellBooksTeach) {
  struct Case {
    const char *book, *message;
  } cases[] = {
      {"Book of politics", "Too boring!"},
      {"Empty book", "There's nothing to read!"},
      {"Book of geography", "Too boring!"},
      {"Book of dark arts", "You read about different ways to worship the Lord of Hell."},
      {"The Necronomicon", "As Ann reads the evil contents of the Necronomicon, his alignment turns to evil!"},
      {"Dagger", "You can't read that."},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.book);
    read(c.book);
    // Messages are collected in one buffer, each followed by a space, so the expected text needs
    // that space too. Comparing the whole buffer also shows that nothing else was said.
    EXPECT_EQ(messages(), std::string(c.message) + " ");
    EXPECT_TRUE(carries(0, c.book)) << "the book stays";
  }
  // A spell book is the magic's to teach.
  Item &book = holding("Book of fire dart");
  // Ann knows the spell beforehand, which leads to the refusal: the book teaches nothing and is
  // not used up.
  ann().learn_spell(SPELL_FIRE_DART);
  read_book(book, 0, use_on_the_map);
  EXPECT_EQ(messages(), "Ann already knows this spell. ");
  EXPECT_TRUE(carries(0, "Book of fire dart"));
}

// Two rules meet here. Where one spell's name begins another's, the longer wins: "lightning bolt"
// is not taken for "lightning". Where a name holds two separate spells, the one written first
// wins, so fire dart comes before cold dart.
TEST_F(Reading, AScrollOrWandCastsTheFirstSpellItsNameCarries) {
  struct Case {
    const char *name;
    int spell;  // -1 none
  } cases[] = {
      {"Scroll of lightning bolt", SPELL_LIGHTNING_BOLT},
      {"Scroll of lightning", SPELL_LIGHTNING},
      {"Pitchfork of lightning bolt", SPELL_LIGHTNING_BOLT},
      {"Scroll of fire dart", SPELL_FIRE_DART},
      {"scroll of identify", SPELL_IDENTIFY},
      {"Wand of fire dart and of cold dart", SPELL_FIRE_DART},
      {"Scroll of nothing", -1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // The position is an index into spell_table, not a spell id, so it has to be looked up there.
    // A negative position means no spell and must be caught before indexing.
    const int position = item_spell_position(c.name);
    EXPECT_EQ(position < 0 ? -1 : static_cast<int>(spell_table[position].spell_id), c.spell);
  }
}

TEST_F(Reading, AScrollCastsItsSpellAndIsGoneBeforeTheSpellActs) {
  // Create Food fills the slot the scroll left in a full backpack.
  Item &scroll = holding("Scroll of create food");
  fill_backpack(0, backpack_size);
  read_book(scroll, 0, use_on_the_map);
  EXPECT_FALSE(carries(0, "Scroll of create food"));
  // Either food will do; the test doesn't fix which one the spell makes.
  EXPECT_TRUE(carries(0, "Food ration") || carries(0, "Loaf of bread"));
  EXPECT_EQ(messages(), "Ann's backpack feels heavier. ");
  EXPECT_EQ(context_mode, 0);
  // A scroll's spell asks for its target (here refused), where a potion's
  // takes the drinker.
  Item &heal = holding("Scroll of heal minor wounds");
  // Low hit points make a heal visible: had the scroll healed Ann without asking, they would no
  // longer be 5.
  ann().hit_points = 5;
  platform::reset_script();
  // Esc is the only key in the script. Finding the script empty afterwards shows that the scroll
  // did ask for a target, and the scroll is spent although the target was refused.
  platform::script_key(KEY_ESC, 27);
  read_book(heal, 0, use_on_the_map);
  EXPECT_TRUE(platform::script().keys.empty());
  EXPECT_EQ(ann().hit_points, 5);
  EXPECT_FALSE(carries(0, "Scroll of heal minor wounds"));
  // A scroll whose name holds no spell stays.
  read("Scroll of nothing");
  EXPECT_TRUE(carries(0, "Scroll of nothing"));
}

TEST_F(Reading, ALetterShowsItsPageUntilAKeyIsPressed) {
  Item &letter = holding("Letter to Genthar from Pico");
  // The shown name is shortened first, so that the full name found after reading must have been
  // put there by the reading itself.
  copy_text(letter.shown_name, "Letter");
  platform::reset_script();
  // The page waits for a key, so one has to be queued before the letter is read. The emptied
  // script then shows that the page took it.
  platform::script_key(KEY_SPACE, ' ');
  read_book(letter, 0, use_on_the_map);
  EXPECT_STREQ(letter.shown_name, "Letter to Genthar from Pico");
  EXPECT_TRUE(platform::script().keys.empty());
  EXPECT_TRUE(carries(0, "Letter to Genthar from Pico"));
}

TEST_F(Reading, ZappingUsesAChargeAndCastsTheFirstSpellOnly) {
  // Outside battle a dart spell only gives this refusal, so the number of refusals in the buffer
  // is the number of spells cast. A wand naming two darts must give it once.
  const std::string battle_only = "This spell has no use outside battles. ";
  Item &wand = holding("Wand of fire dart and of cold dart", 3);
  zap_wand(0, use_on_the_map);
  EXPECT_EQ(messages(), battle_only) << "one spell only";
  // The charge goes, 3 to 2, even though the spell was refused.
  EXPECT_EQ(wand.charges, 2);
  // The item asked about is a newly made one, not the wand that was zapped: identification holds
  // for the name, not for the single item.
  EXPECT_TRUE(is_item_identified(named("Wand of fire dart and of cold dart")));
  // Up to 3 seconds, and the refused spell's turn.
  EXPECT_GE(seconds_passed(), 9);
  EXPECT_LE(seconds_passed(), 14);

  Item &empty = holding("Wand of fire dart", 0);
  zap_wand(0, use_on_the_map);
  EXPECT_EQ(messages(), "There are no charges left in the wand. ");
  EXPECT_EQ(empty.charges, 0);

  Item &pitchfork = holding("Pitchfork of lightning bolt", 0);
  zap_wand(0, use_on_the_map);
  EXPECT_EQ(messages(), battle_only) << "a pitchfork needs no charge";
  EXPECT_EQ(pitchfork.charges, 0);
  // endless_charges is a marker, not a count: zapping must leave it unchanged, as counting it down
  // would turn it into an ordinary number of charges.
  Item &endless = holding("Wand of fire dart", endless_charges);
  zap_wand(0, use_on_the_map);
  EXPECT_EQ(endless.charges, endless_charges);

  travel_ready("finale9.al2");
  // The travel wand takes the party to level 106, cell (54, 43), and keeps all 5 charges, unlike
  // the dart wand above.
  holding("Wand of dimension travel", 5);
  zap_wand(0, use_on_the_map);
  EXPECT_EQ(current_level, 106);
  EXPECT_EQ(party_x, 54);
  EXPECT_EQ(party_y, 43);
  EXPECT_EQ(pack(0, 0).charges, 5);
}

class Using : public Reading {
 protected:
  // Ann, at (10, 10), uses the key eastwards.
  void use_key_east(Item &key) {
    // The arrow key answers the question about direction, so the cell acted on is (11, 10).
    // Messages and clock are reset here as well, so that turns() counts this use alone, whatever
    // the test did after holding().
    platform::reset_script();
    platform::script_key(KEY_RIGHT, 0);
    message_buffer[0] = 0;
    start_clock();
    use_item(key, 0, use_on_the_map);
  }
};

TEST_F(Using, ABandageIsUsedUpAndAnInstrumentPlayed) {
  Item &bandage = holding("Bandage");
  // The result 1 comes with an emptied slot and one turn passed; the lute below stays in the
  // backpack.
  EXPECT_EQ(use_item(bandage, 0, use_on_the_map), 1);
  EXPECT_EQ(messages(), "Ann bandages some wounds! ");
  EXPECT_EQ(used_slots(0), 0);
  EXPECT_EQ(turns(), 1);
  Item &lute = holding("Elven lute");
  use_item(lute, 0, use_on_the_map);
  EXPECT_EQ(messages(), "Ann plays some beautiful tunes... ");
  EXPECT_TRUE(carries(0, "Elven lute"));
}

TEST_F(Using, AKeyOpensEveryLockWhoseTagItCarries) {
  set_block(11, 10, 100);
  // Only the first two notes count: the tag matches in either case, the third has another number,
  // and the fourth lies on another cell.
  notes({{{11, 10}, "#locktag12"}, {{11, 10}, "#LOCKTAG12"}, {{11, 10}, "#locktag13"}, {{12, 10}, "#locktag12"}});
  // For a key the charges field holds the tag number, not a number of uses: 12 fits "#locktag12",
  // and the key is still there after opening the lock twice.
  Item &key = holding("Iron key", 12);
  use_key_east(key);
  // Each matching note raises the block by 2, so 100 becomes 102 and then 104.
  EXPECT_EQ(block(11, 10), 104) << "two matching notes, two steps";
  EXPECT_EQ(messages(), "The key fits into the lock! The key fits into the lock! ");
  EXPECT_TRUE(carries(0, "Iron key"));
  EXPECT_EQ(turns(), 1);

  Item &other = holding("Iron key", 7);
  lock(104);
  use_key_east(other);
  EXPECT_EQ(messages(), "The key doesn't fit into the lock. ");
  EXPECT_EQ(turns(), 2) << "the key's turn and the use's";
  set_block(11, 10, 8);
  use_key_east(holding("Iron key", 7));
  EXPECT_EQ(messages(), "There are no locks there. ");
  // A lock whose opened id would run past the tile table stays as it is.
  set_block(11, 10, block_count - 1);
  // One step of 2 from block_count - 1 would give block_count + 1, while the last valid id is
  // block_count - 1.
  use_key_east(holding("Iron key", 12));
  EXPECT_EQ(block(11, 10), block_count - 1);
  // At the map's edge there is no lock and no cell outside the map is read.
  party_x = 96;
  // The matching note lies on the very cell Ann faces, x = 96 + 1 = 97, so a search by tag alone
  // would find it. The answer must still be that there is no lock.
  notes({{{97, 10}, "#locktag12"}});
  use_key_east(holding("Iron key", 12));
  EXPECT_EQ(messages(), "There are no locks there. ");
}

// The keys go in as moon, sun, stars, while their variables run sun, moon, stars; hole gives the
// offset from the sun's variable. The variables must outlast the holding() call in each round, as
// the portal depends on all three.
TEST_F(Using, TheThreeKeysOpenThePortalOnlyWhenTheLastIsIn) {
  const struct {
    const char *key;
    int block, hole;
  } holes[] = {{"Key of the moon", 942, 1}, {"Key of the sun", 941, 0}, {"Key of the stars", 943, 2}};
  for (const auto &h : holes) {
    SCOPED_TRACE(h.key);
    set_block(11, 10, h.block);
    use_key_east(holding(h.key));
    EXPECT_EQ(quest_vars[quest_key_of_the_sun + h.hole], 1);
    EXPECT_EQ(used_slots(0), 0) << "the key stays in its hole";
    // Block 943 is the last in the list, so the portal block 983 is expected in the third round
    // and in neither of the first two.
    EXPECT_EQ(block(47, 47) == 983, h.block == 943) << "the portal waits for the third key";
  }
  EXPECT_EQ(block(47, 47), 983);
  EXPECT_NE(messages().find("A magic portal appears!"), std::string::npos);
}

TEST_F(Using, TheOrbsCountEachItemOnItsPlace) {
  current_level = 94;
  drop_item_on_ground(named("Orb of Air"), 45, 29);
  drop_item_on_ground(named("Orb of Water"), 49, 29);
  drop_item_on_ground(named("Orb of Fire"), 45, 33);
  check_orbs_placed();
  EXPECT_EQ(block(47, 34), 0);
  // A second Orb of Air on its place counts as well: four in all.
  drop_item_on_ground(named("Orb of Air"), 45, 29);
  // The count is of items on places, not of different Orbs: air, water, fire and a second air make
  // four, though only three kinds are there.
  check_orbs_placed();
  EXPECT_EQ(block(47, 34), 969);
  // The block is cleared first, or the 969 from the check before would still stand there and hide
  // what the check on level 93 does.
  set_block(47, 34, 0);
  current_level = 93;
  check_orbs_placed();
  EXPECT_EQ(block(47, 34), 0);
}

// The true name and the shown name are handled separately: "Strange sword" stays while the name
// beneath it loses the word. The Herobane is the exception, as both its names become "Falchion".
// The space beside the word goes too, so "Long sword Cursed" leaves no space at the end.
TEST(RemoveCurse, TheWordGoesAndTheNameKeepsItsCapital) {
  struct Case {
    const char *name, *shown, *after_name, *after_shown;
  } cases[] = {
      {"Cursed long sword", "Cursed long sword", "Long sword", "Long sword"},
      {"+2 Cursed long sword", "+2 Cursed long sword", "+2 Long sword", "+2 Long sword"},
      {"Cursed long sword", "Strange sword", "Long sword", "Strange sword"},
      {"The Herobane", "Strange sword", "Falchion", "Falchion"},
      {"Long sword Cursed", "Long sword Cursed", "Long sword", "Long sword"},
      // The word counts only where a word begins: nothing else is cut away.
      {"Accursed blade", "Accursed blade", "Accursed blade", "Accursed blade"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Item item = make_item(c.name, c.shown, 0);
    remove_curse(item);
    EXPECT_STREQ(item.name, c.after_name);
    EXPECT_STREQ(item.shown_name, c.after_shown);
  }
}

class Repairing : public Reading {};

TEST_F(Repairing, AMemberMendsOnAnOpenRollAboveAHundredAndLearns) {
  quest_vars[quest_repairer] = 1;  // Bert repairs
  Character &bert = fresh(1);
  bert.values[skill_value_entry(SKILL_BLACKSMITH)] = 100 - 35;  // with St and Dx 10: 100
  // An ASSERT, since the rolls fed below only mean what the test expects at a skill of exactly
  // 100.
  ASSERT_EQ(bert.get_skill(SKILL_BLACKSMITH), 100);
  Item sword = named("Long sword");
  item_add_flag(sword, FLAG_BROKEN);
  // A draw of 95 stands alone and fails. A draw of 96 brings a second one that is added to it: 96
  // + 5 = 101, just above a hundred.
  const int fails[] = {95};
  feed_random(fails, 1);
  repair_item(sword, use_on_the_map);
  EXPECT_TRUE(item_has_flag(sword, FLAG_BROKEN));
  EXPECT_EQ(messages(), "Bert failed to repair the item. ");
  // The hour is taken off first, so that turns_in() sees only the remaining seconds.
  EXPECT_EQ(turns_in(seconds_passed() - 3600), 3) << "an hour and three turns";
  EXPECT_EQ(current_character, 1);
  EXPECT_EQ(bert.experience, 0);
  message_buffer[0] = 0;
  const int mends[] = {96, 5};  // 96, and one more draw: 101
  feed_random(mends, 2);
  repair_item(sword, use_on_the_map);
  // Empties the feed, so that no fixed number is left for a later draw.
  feed_random(nullptr, 0);
  EXPECT_FALSE(item_has_flag(sword, FLAG_BROKEN));
  EXPECT_EQ(messages(), "Long sword is repaired. ");
  EXPECT_EQ(bert.experience, 100);
}

class BattleUsing : public test::BattleUseTest {};

TEST_F(BattleUsing, ABandageStopsTheBleedingAndAKeyDoesNothing) {
  body().bleeding = 4;
  give(2, "Bandage");
  EXPECT_EQ(use_item(pack(2, 0), 0, use_in_battle), 1);
  EXPECT_EQ(body().bleeding, 0);
  EXPECT_EQ(points_left(), 8);
  EXPECT_EQ(used_slots(2), 0);
  give(2, "Iron key");
  // The key gives the same result 1 as the bandage, so the result alone doesn't tell whether
  // anything happened; the unchanged turns and points do.
  EXPECT_EQ(use_item(pack(2, 0), 0, use_in_battle), 1);
  EXPECT_EQ(turns(), 0);
  EXPECT_EQ(points_left(), 8);
  // Zapping costs four points; the dimension travel wand is refused.
  Item wand = named("Wand of fire dart");
  wand.charges = 2;
  // The iron key still lies in slot 0, so this wand lands in slot 1 and the travel wand after it
  // in slot 2. zap_wand() takes these slot numbers.
  add_item(2, wand);
  platform::reset_script();
  platform::script_key(KEY_ESC, 27);  // no target for the dart
  zap_wand(1, use_in_battle);
  // The points go, 8 - 4 = 4, even though no target was chosen. The refused travel wand below
  // costs nothing, so 4 remain.
  EXPECT_EQ(points_left(), 4);
  give(2, "Wand of dimension travel");
  pack(2, 2).charges = 1;
  zap_wand(2, use_in_battle);
  EXPECT_EQ(current_level, 1);
  EXPECT_EQ(points_left(), 4);
}

}  // namespace
