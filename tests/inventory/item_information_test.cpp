// The item information window of a spread of items: weapons, armour, wands,
// potions, scrolls, books, jewellery, an artefact and a cursed item.
#include <algorithm>

#include "characters/skills.h"
#include "characters/worn_effects.h"
#include "inventory/item_information.h"
#include "inventory/item_prices.h"
#include "inventory_fixture.h"
#include "items/item_combat.h"
#include "items/item_names.h"
#include "spells/spell_table.h"

namespace {

using test::named;

// Compares the text lines that item_information builds for an item with the lines expected for its
// kind. A test makes an item by name, turns its lines into plain strings with texts, and usually
// goes through facts, which drops the common head so that the rest can be compared as a whole
// list. The drawn position is checked apart, through y_of. Many expected numbers and descriptions
// come from the game's own tables and price or damage functions, so these tests pin the wording,
// choice and order of lines rather than the balance values.
class Information : public test::InventoryTest {
 protected:
  // The real name stays in place and the shown name alone differs, which is what makes the window
  // ask for identification. The copy has no length check, so the text must fit the shown_name
  // field.
  static Item unknown(const char *name, const char *shown) {
    Item item = named(name);
    std::strcpy(item.shown_name, shown);
    return item;
  }
  // With the default row the value comes from the item itself; a real row of the trade list takes
  // it from that row instead.
  static std::vector<std::string> texts(const Item &item, int list_row = info_not_from_list) {
    std::vector<std::string> out;
    for (const InfoLine &line : item_information(item, list_row)) out.push_back(line.text);
    return out;
  }
  // The lines after title, weight and value.
  static std::vector<std::string> facts(const Item &item) {
    std::vector<std::string> all = texts(item);
    // Needs at least three lines from the window; with fewer, the start would lie past the end and
    // the copy would be undefined.
    return std::vector<std::string>(all.begin() + 3, all.end());
  }
  // Counts matching lines from zero. The count drops on a line with equal text alone, because &&
  // stops earlier on the others: with nth 1 the first match lowers it to 0 and the second one
  // returns its y.
  static int y_of(const Item &item, const std::string &text, int nth = 0) {
    for (const InfoLine &line : item_information(item, info_not_from_list))
      if (line.text == text && nth-- == 0) return line.y;
    // Differs from the positions expected below, so a missing line fails the comparison.
    return -1;
  }
  // The table is read by position, so the id has to go through find_spell_index first.
  static std::string description_of(int spell_id) { return spell_table[find_spell_index(spell_id)].description; }
  // The pattern must take exactly one int; a result over 79 characters would be cut.
  static std::string number(const char *pattern, int value) {
    char text[80];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
  }
};

TEST_F(Information, TitleWeightAndValue) {
  Item sword = named("Sword");
  // The flag alone puts the word into the title, since the item's name is still plain "Sword".
  item_add_flag(sword, FLAG_FLAMING);
  std::vector<std::string> lines = texts(sword);
  EXPECT_EQ(lines[0], "Flaming sword");
  EXPECT_EQ(lines[1], "Weight:  10 pounds");
  // The fixture starts with the same value. Setting it again keeps the price worked out below on
  // the same footing as the lines taken above.
  trading_character = 10;
  EXPECT_EQ(lines[2], number("Value:  %d gold pieces", item_price("Sword", 0)));
  // From the list the row's own base price is shown.
  trade_list_info[3].base_price = 777;
  EXPECT_EQ(texts(sword, 3)[2], "Value:  777 gold pieces");
  EXPECT_EQ(texts(named("Ring of damage"))[1], "Weight:  Less than 1 pound");
  // A worn item's value is neutral whoever trades.
  trading_character = 0;
  // Ann becomes the trader with a high trading skill, yet the value must equal the line taken with
  // trader 10, and the window must leave trading_character at 0 afterwards.
  characters[0].values[skill_value_entry(SKILL_TRADING)] = 500;
  EXPECT_EQ(texts(sword)[2], lines[2]);
  EXPECT_EQ(trading_character, 0);
}

TEST_F(Information, Weapons) {
  Item axe = named("Battleaxe");
  // Comparing whole lists also fails on an extra line or a changed order.
  EXPECT_EQ(facts(axe), std::vector<std::string>({"Type:  2h-Axe",
                                                   number("Melee damage:  %d", artefact_weapon_bonus("Battleaxe")),
                                                   "Requires two hands."}));
  EXPECT_EQ(y_of(axe, "Type:  2h-Axe"), 280);
  // Third line of the facts: two rows under the type at 280, so 16 pixels a row.
  EXPECT_EQ(y_of(axe, "Requires two hands."), 312);

  Item bow = named("Short bow");
  EXPECT_EQ(facts(bow), std::vector<std::string>({"Type:  Bow",
                                                  number("Ranged damage:  %d", artefact_weapon_bonus("Short bow")),
                                                  number("Range:  %d", bow_range("Short bow")), "Requires two hands."}));

  Item dagger = named("Dagger");
  std::vector<std::string> d = facts(dagger);
  // Stops the test here if lines are missing, because d[3] is read below without a bounds check.
  ASSERT_GE(d.size(), 4u);
  EXPECT_EQ(d[0], "Type:  Daggers & knives");
  EXPECT_EQ(d[2], number("Throw damage:  %d", throw_damage(dagger)));
  EXPECT_EQ(d[3], number("Throw range:  %d", throw_range(dagger)));

  // A flaming sword whose name says it too tells of the fire twice.
  Item flaming = named("Flaming sword");
  item_add_flag(flaming, FLAG_FLAMING);
  int fire = 0;
  for (const std::string &line : facts(flaming)) fire += line == "Extra fire damage 10-20.";
  EXPECT_EQ(fire, 2);
}

TEST_F(Information, ArmourAndABrokenPiece) {
  Item armour = named("Leather armour");
  // The pattern prints a plus sign for bonuses too, as in "AC:  +3".
  EXPECT_EQ(facts(armour), std::vector<std::string>({number("AC:  %+d", armour_value(armour, 0)),
                                                     number("DB:  %+d", item_armour(armour, 0))}));
  // Comes after the first comparison because it changes the item itself: from here on it gains a
  // last line and a new title.
  mark_broken(armour);
  std::vector<std::string> broken = facts(armour);
  EXPECT_EQ(broken.back(), "Broken.");
  EXPECT_EQ(y_of(armour, "Broken."), 312);
  EXPECT_EQ(texts(armour)[0], "Broken leather armour");
}

TEST_F(Information, WandsShowTheirChargesWhenKnown) {
  Item wand = make_item("Wand of fire dart", "Wand of fire dart", 5);
  // This wand shows its real name and the name is recorded as identified, so both the count and
  // the spell's description may appear.
  record_identified_name("Wand of fire dart");
  EXPECT_EQ(facts(wand), std::vector<std::string>({"Charges:  5", description_of(SPELL_FIRE_DART)}));
  EXPECT_EQ(y_of(wand, description_of(SPELL_FIRE_DART)), 296);
  wand.charges = 25501;
  EXPECT_EQ(facts(wand)[0], "Charges:  Endless");

  // An unidentified wand hides an ordinary count such as 7 as "Unknown", but the endless one is
  // still told.
  Item bent = make_item("Wand of cold dart", "Bent wand", 25501);
  EXPECT_EQ(facts(bent), std::vector<std::string>({"Charges:  Endless", "You need to identify this item."}));
  bent.charges = 7;
  EXPECT_EQ(facts(bent), std::vector<std::string>({"Charges:  Unknown", "You need to identify this item."}));
}

TEST_F(Information, PotionsScrollsAndBooksDescribeTheirSpell) {
  Item potion = named("Potion of heal minor wounds");
  EXPECT_EQ(facts(potion), std::vector<std::string>({description_of(SPELL_HEAL_MINOR_WOUNDS)}));
  EXPECT_EQ(facts(unknown("Potion of heal minor wounds", "Bubbling potion")),
            std::vector<std::string>({"You need to identify this item."}));
  // An elixir of an attribute tells what it adds, not the worn bonus.
  std::vector<std::string> elixir = facts(named("Elixir of strength"));
  EXPECT_EQ(elixir, std::vector<std::string>({"Permanently adds +1 to strength."}));

  EXPECT_EQ(facts(named("Scroll of lightning bolt")), std::vector<std::string>({description_of(SPELL_LIGHTNING_BOLT)}));
  // This name is the beginning of the one above, so a loose match on the name could give one
  // scroll the other's description.
  EXPECT_EQ(facts(named("Scroll of lightning")), std::vector<std::string>({description_of(SPELL_LIGHTNING)}));

  const SpellRecord &dart = spell_table[find_spell_index(SPELL_FIRE_DART)];
  Item book = named("Book of fire dart");
  std::vector<std::string> lines = facts(book);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Spell type:  Magic");
  // The word follows the spell's level in the table: 19 reads "Very Easy" and 20 reads "Easy".
  EXPECT_EQ(lines[1], dart.level < 20 ? "Difficulty:  Very Easy" : "Difficulty:  Easy");
  // With rows of 16 from 280 the third line would stand at 312; the description comes one row
  // lower, leaving a gap under the difficulty.
  EXPECT_EQ(y_of(book, description_of(SPELL_FIRE_DART)), 328);
  EXPECT_EQ(facts(named("Book of the Dead"))[0],
            "Spellbook with the following spells: Summon Demon, Cause Critical Wound and Apocalypse.");
}

TEST_F(Information, JewelleryPowersShareTheirFirstLine) {
  Item health = named("Ring of health");
  // A material bonus of 1 would give 5 * (1 + 2), so "+15".
  const std::string hp = number("Hit points: +%d", 5 * (material_bonus("Ring of health") + 2));
  EXPECT_EQ(y_of(health, hp, 0), 280);
  // Asks for the second line with the same text. Were the power listed once, y_of would give -1
  // here.
  EXPECT_EQ(y_of(health, hp, 1), 280);
  std::vector<std::string> quick = facts(named("Ring of quickness"));
  EXPECT_EQ(quick, std::vector<std::string>({"Movement points: +1"}));
  EXPECT_EQ(facts(named("Amulet of giants")),
            std::vector<std::string>({"+2 to strength", "+2 to constitution"}));
}

TEST_F(Information, AnArtefactAndACursedItem) {
  const ArtefactTemplate *with_text = nullptr;
  // Takes the first artefact that has a description and no "Orb" in its name, so the test doesn't
  // depend on one fixed entry of the table.
  for (const ArtefactTemplate &a : artefact_templates)
    if (a.description && a.description[0] && std::strstr(a.name, "Orb") == nullptr) {
      with_text = &a;
      break;
    }
  // Must stop the test when nothing was found, as the pointer is followed on the next line.
  ASSERT_NE(with_text, nullptr);
  Item artefact = named(with_text->name);
  std::vector<std::string> lines = facts(artefact);
  // Searched for rather than compared by position, because an artefact's other lines depend on the
  // one picked.
  EXPECT_NE(std::find(lines.begin(), lines.end(), std::string(with_text->description)), lines.end());
  // Unknown, it shows its look and no description.
  Item hidden = unknown(with_text->name, with_text->shown_name);
  lines = facts(hidden);
  EXPECT_EQ(std::find(lines.begin(), lines.end(), std::string(with_text->description)), lines.end());
  EXPECT_EQ(lines.back(), "You need to identify this item.");

  Item cap = unknown("Cursed Skull cap", "Skull cap");
  EXPECT_EQ(facts(cap).back(), "You need to identify this item.");
  // Changes the title from the plain look to the cursed one, although the item's real name named
  // the curse from the start.
  show_as_cursed(cap);
  EXPECT_EQ(texts(cap)[0], "Cursed skull cap");
}

}  // namespace
