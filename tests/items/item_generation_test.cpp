// The random generators with our own items.dos: every code and tier gives
// items the other rules understand, and no draw loop runs away.
#include <chrono>
#include <fstream>
#include <set>
#include <sstream>

#include "base/utilities.h"
#include "inventory/identification.h"
#include "inventory/item_prices.h"
#include "item_fixture.h"
#include "items/item_generation.h"
#include "items/item_properties.h"
#include "spells/spell_table.h"

namespace {
using test::named;

// Runs the generators on the game's real item list instead of the small fixture table, with a
// fixed seed so that each run draws the same items.
class GenerationTest : public test::ItemTest {
 protected:
  void SetUp() override {
    // The base setup loads the small table first; the list read below then replaces it. In the
    // other order the tests would run on the small table.
    test::ItemTest::SetUp();
    std::ifstream in(std::string(TAMV_SOURCE_DIR) + "/content/items/items.txt");
    std::stringstream text;
    text << in.rdbuf();
    test::load_item_types_from(text.str().c_str());
    // Seeding comes last, so nothing done during setup can shift the sequence of draws the tests
    // see.
    seed_random(1234);
  }
};

bool kind_in(int k, std::initializer_list<int> kinds) {
  for (int v : kinds)
    if (v == k) return true;
  return false;
}

// What every generated item must satisfy, whatever made it.
void expect_sound(const Item &item, const char *what) {
  // Adds the given text to each failure reported below, since the checks run in loops and would
  // not otherwise tell which item failed.
  SCOPED_TRACE(what);
  // An ASSERT leaves only this function. The calling loop goes on with its next item.
  ASSERT_NE(item.name[0], 0);
  ASSERT_NE(item.shown_name[0], 0);
  EXPECT_LE(std::strlen(item.name), 59u);
  EXPECT_EQ(item.x, -1);
  // Flags such as broken or flaming are never set by a generator; its magic shows in the name
  // alone.
  EXPECT_STREQ(item.flags, "");
  EXPECT_GE(item_weight(item.name), 0) << item.name;
  EXPECT_GE(item_base_price(item), 0) << item.name;
}

TEST_F(GenerationTest, EveryCodeGivesTheKindsItsModeKeeps) {
  struct Case {
    int code;
    std::set<int> kinds;  // empty: anything
  } cases[] = {
      {666, {2, 3, 4, 5, 7, 8, 9}}, {668, {4}},     {669, {2, 3, 5, 7, 8, 9}},
      {670, {2, 3, 4, 5, 7, 8, 9}}, {671, {2, 3, 4, 5, 7, 8, 9}},
      {672, {1, 2, 3, 4, 5, 6, 7, 8, 9}}, {673, {2, 3, 4, 5, 7, 8, 9}},
      {6000, {}}, {6001, {4}}, {6002, {2, 3, 4, 5, 7, 8, 9, 10, 11, 20}},
      {8001, {}}, {8004, {}}, {8008, {}}, {9999, {}}, {1, {}}, {104, {}},
  };
  for (const Case &c : cases) {
    for (int n = 0; n < 300; n++) {
      // A kind of -1 asks for nothing in particular and leaves the choice to the code.
      Item item = generate_random_item(c.code, -1);
      char what[80];
      std::snprintf(what, sizeof what, "code %d: %s", c.code, item.name);
      expect_sound(item, what);
      // Artefacts are left out because they may turn up whatever kinds the code keeps. They have
      // already passed the general checks.
      if (c.kinds.empty() || is_artefact(item)) continue;
      EXPECT_TRUE(c.kinds.count(item_slot_kind(item.name))) << what << " kind " << item_slot_kind(item.name);
      // An unidentified piece of equipment shows its kind in its appearance.
      int k = item_slot_kind(item.name);
      // The shown name may hide the magic but not the slot, or the player could not tell where to
      // wear the item. Kinds 1 and 6, the amulets and rings, are not held to this.
      if (kind_in(k, {2, 3, 4, 5, 7, 8, 9}))
        EXPECT_EQ(item_slot_kind(item.shown_name), k) << what << " / " << item.shown_name;
    }
  }
}

TEST_F(GenerationTest, OurTableSatisfiesEveryDrawWithoutAFallback) {
  // The counter keeps running over the whole program, so only the difference from here on counts.
  long before = item_generation_fallbacks();
  const int codes[] = {1, 7, 16, 51, 98, 104, 666, 668, 669, 670, 671, 672, 673,
                       6000, 6001, 6002, 8001, 8002, 8003, 8004, 8005, 8006, 8007, 8008, 9999};
  // 25 codes times 7 kinds times 150 draws make 26250 items, enough for a combination that the
  // table cannot serve to show up as a fallback.
  for (int code : codes)
    for (int kind : {-1, 1, 3, 4, 5, 6, 9})
      for (int n = 0; n < 150; n++) generate_random_item(code, kind);
  // The ranges here are ones the item list can satisfy. Ranges that it cannot satisfy have their
  // own test below.
  for (int n = 0; n < 300; n++) {
    random_potion(0, 2);
    random_scroll(0, 2);
    random_wand(0, 1);
    random_book(0, 2);
    random_gem(3);
    random_ring_or_amulet(2, 4);
    random_herb(n % 3);
  }
  EXPECT_EQ(item_generation_fallbacks() - before, 0);
}

TEST_F(GenerationTest, BowShopsSellBowsAndDwarvesAndElvesMarkTheirWork) {
  for (int n = 0; n < 200; n++) {
    // Kind 12 is the potion kind, yet code 6001 has to give weapons of class 5 or 6, so the code
    // overrides the kind that was asked for.
    Item bow = generate_random_item(6001, 12);
    EXPECT_TRUE(kind_in(weapon_class(bow.name), {5, 6})) << bow.name;
    Item dwarven = generate_random_item(673, -1);
    EXPECT_TRUE(contains_nocase(dwarven.name, "dwarven")) << dwarven.name;
    Item elven = generate_random_item(6002, -1);
    EXPECT_TRUE(contains_nocase(elven.name, "elven")) << elven.name;
  }
}

TEST_F(GenerationTest, CursesStandAfterTheEnchantmentAndOnlyInModeAny) {
  int cursed = 0;
  for (int n = 0; n < 3000; n++) {
    Item any = generate_random_item(8004, 4);
    if (contains_nocase(any.name, "cursed")) {
      cursed++;
      EXPECT_FALSE(contains_nocase(any.name, "blessed") || contains_nocase(any.name, "holy")) << any.name;
      // A name such as "+2 Cursed ..." has three characters before the curse: the sign, one digit
      // and a space. Without a number the curse must open the name.
      if (any.name[0] == '+') EXPECT_EQ(std::strncmp(any.name + 3, "Cursed ", 7), 0) << any.name;
      else EXPECT_EQ(std::strncmp(any.name, "Cursed ", 7), 0) << any.name;
    }
    // Code 668 draws in the same loop and must never give a cursed item, however many are made.
    Item shop = generate_random_item(668, -1);
    EXPECT_FALSE(contains_nocase(shop.name, "cursed")) << shop.name;
  }
  // Without this the test would also pass if no cursed item had ever been drawn and the checks
  // above had never run.
  EXPECT_GT(cursed, 0);
}

TEST_F(GenerationTest, JunkAndAskedKinds) {
  for (int n = 0; n < 200; n++) {
    // Code -1 gives junk and ignores the weapon kind asked for. Junk hides nothing, so both names
    // are equal.
    Item junk = generate_random_item(-1, 4);
    EXPECT_STREQ(junk.name, junk.shown_name);
    // Junk coins come in stacks of 2 to 6; any other result must be one of the three plain names.
    bool coins = parse_stack_count(junk.name) >= 2 && parse_stack_count(junk.name) <= 6;
    EXPECT_TRUE(coins || !std::strcmp(junk.name, "Bones") || !std::strcmp(junk.name, "Skull") ||
                !std::strcmp(junk.name, "Garbage"))
        << junk.name;
    for (int kind : {1, 2, 3, 4, 5, 7, 8, 9, 12, 13, 14, 16, 17, 19, 21}) {
      Item item = generate_random_item(8003, kind);
      expect_sound(item, item.name);
      int k = item_slot_kind(item.name);
      // Rings and amulets are drawn together, so a request for kind 1 may return either kind 1 or
      // kind 6. Other kinds must come back exactly as asked.
      if (kind == 1 || kind == 6) EXPECT_TRUE(k == 1 || k == 6) << item.name;
      else if (kind == 12) EXPECT_EQ(k, 12) << item.name;
      else EXPECT_EQ(k, kind) << item.name;
    }
  }
}

TEST_F(GenerationTest, ArtefactsComeOnlyFromBandsAndLevelsAndOnlyOnce) {
  std::set<std::string> seen;
  for (int n = 0; n < 20000; n++) {
    Item item = generate_random_item(8005, -1);
    if (!is_artefact(item)) continue;
    // insert reports false when the name was already in the set, so a second copy of an artefact
    // fails here and is named.
    EXPECT_TRUE(seen.insert(item.name).second) << "twice: " << item.name;
  }
  // Makes sure that artefacts did appear, since the loop proves nothing about repeats if it never
  // met one.
  EXPECT_GT(seen.size(), 0u);
  for (int n = 0; n < 20000; n++) EXPECT_EQ(is_artefact(generate_random_item(666, -1)), 0);
}

TEST_F(GenerationTest, RandomArtefactRespectsLevelsAndFallsBackToASkull) {
  for (int n = 0; n < 100; n++) {
    // Each artefact can be handed out once, so repeated calls use up those allowed at level 1.
    // After that the generator answers with a plain skull, which ends the loop.
    Item item = random_artefact(1);
    if (!std::strcmp(item.name, "Skull")) break;
    // These need a higher level than 1 and must not appear while the lower ones are being used up.
    for (const char *high : {"The Demonaxe", "The Adamantium Plate", "Amulet of Choujin", "The Deathbringer",
                             "Amulet of the evil gods", "The Vicious Sword", "The Orcslicer",
                             "The Eternal Pendant"})
      EXPECT_STRNE(item.name, high);
  }
  Item skull = random_artefact(1);
  EXPECT_STREQ(skull.name, "Skull");
  int found = 0;
  for (uint16_t f : artefact_found) found += f;
  // Adds up the found marks: draining level 1 leaves 68 of them, and the skulls add none.
  EXPECT_EQ(found, 68);
  // Level 2 opens artefacts that were held back before, so a real one comes again. The Orcslicer
  // needs more than level 2 and still must not appear.
  Item demon = random_artefact(2);
  EXPECT_NE(std::string(demon.name), "Skull");
  EXPECT_NE(std::string(demon.name), "The Orcslicer");
}

TEST_F(GenerationTest, TheTierRaiseAndTheShownNames) {
  // 66 on the first raise draw doubles the highest tier plus two.
  clear_identified_item_names();
  Item plain;
  bool saw_strange = false, saw_plain = false;
  for (int n = 0; n < 500; n++) {
    plain = generate_random_item(8001, 3);
    // An unidentified item with an affix shows "Strange " before its kind. One without an affix
    // has nothing to hide and shows its real name. Both must occur within the 500 draws.
    if (!std::strncmp(plain.shown_name, "Strange ", 8)) saw_strange = true;
    else {
      saw_plain = true;
      EXPECT_STREQ(plain.shown_name, plain.name);  // no affix: the base name itself
    }
  }
  EXPECT_TRUE(saw_strange);
  EXPECT_TRUE(saw_plain);
  // Once this exact name is known, new items of that name must be made with it showing. The loop
  // below checks just those draws that match it.
  mark_item_identified("+2 Leather armour");
  for (int n = 0; n < 3000; n++) {
    Item a = generate_random_item(8002, 3);
    if (!std::strcmp(a.name, "+2 Leather armour")) EXPECT_STREQ(a.shown_name, "+2 Leather armour");
  }
}

TEST_F(GenerationTest, JewelleryAndConsumableGenerators) {
  for (int n = 0; n < 500; n++) {
    // The argument limits what may be drawn: 2 must give no idol, and 4 must give no huge gem.
    Item gem = random_gem(2);
    EXPECT_FALSE(contains_nocase(gem.name, "idol")) << gem.name;
    Item huge = random_gem(4);
    EXPECT_FALSE(contains_nocase(huge.name, "huge")) << huge.name;
    Item potion = random_potion(0, 1);
    EXPECT_FALSE(contains_nocase(potion.name, "elixir")) << potion.name;
    EXPECT_EQ(item_slot_kind(potion.name), 12) << potion.name;
    EXPECT_TRUE(contains_nocase(potion.shown_name, " potion")) << potion.shown_name;
    Item herb = random_herb(1);
    // The argument also picks the disguise: 1 gives herbs and 2 gives mushrooms, and the shown
    // name tells only that much.
    EXPECT_STREQ(herb.shown_name, "Strange herb") << herb.name;
    Item mushroom = random_herb(2);
    EXPECT_STREQ(mushroom.shown_name, "Strange mushroom") << mushroom.name;
    Item wand = random_wand(9, 12);
    int spell = spell_of_item(wand);
    // The result is used as an index into the spell table just below, so a -1 for no spell has to
    // stop the test here.
    ASSERT_GE(spell, 0) << wand.name;
    int id = spell_table[spell].spell_id;
    // These four spells must never be put into a wand, and neither may the spell in row 0.
    EXPECT_TRUE(id != SPELL_RECHARGE_WAND && id != SPELL_ENCHANT_WEAPON && id != SPELL_DUPLICATE_ITEM &&
                id != SPELL_ENCHANT_ITEM)
        << wand.name;
    EXPECT_NE(spell, 0);
    // A full wand holds 10 minus the item level of its spell, and a new one may have up to three
    // charges more. Item level 4 gives 6 to 9 charges. The cast reads the level as a signed
    // number.
    int full = 10 - (int16_t)spell_table[spell].item_level;
    EXPECT_GE(wand.charges, full) << wand.name;
    EXPECT_LE(wand.charges, full + 3) << wand.name;
    EXPECT_EQ(item_slot_kind(wand.name), 16);
    Item ring = random_ring_or_amulet(1, 1);
    EXPECT_TRUE(item_slot_kind(ring.name) == 6 || item_slot_kind(ring.name) == 1) << ring.name;
    EXPECT_NE(ring.name[0], '+') << ring.name;  // a level-1 range leaves no room for a number
    Item book = random_book(0, 3);
    EXPECT_EQ(item_slot_kind(book.name), 14) << book.name;
    Item scroll = random_scroll(0, 3);
    EXPECT_EQ(item_slot_kind(scroll.name), 13) << scroll.name;
    Item food = random_food();
    EXPECT_EQ(is_food_item(food.name), 1) << food.name;
  }
}

TEST_F(GenerationTest, UnsatisfiableRangesEndWithAFallback) {
  // The time is taken over all the impossible requests together. A draw loop without a limit would
  // hang here instead of failing a check.
  auto start = std::chrono::steady_clock::now();
  // No gem fits a limit of 0. The fallback must still be of the gem kind, so callers get the sort
  // of item they asked for.
  Item gem = random_gem(0);
  EXPECT_EQ(item_slot_kind(gem.name), 19);
  Item ring = random_ring_or_amulet(40, 50);
  EXPECT_TRUE(item_slot_kind(ring.name) == 6 || item_slot_kind(ring.name) == 1);
  // The upper end lies below the lower one, so no spell can match and only the fallback can end
  // the search.
  Item wand = random_wand(0, -50);
  EXPECT_EQ(item_slot_kind(wand.name), 16);
  Item armour = generate_random_item(8001, 20);  // no key type to draw from
  EXPECT_NE(armour.name[0], 0);
  // With no item types at all there is no row to draw from, yet the generator must return
  // something with a name. The next setup restores the count.
  item_type_count = 0;
  Item nothing = generate_random_item(8001, 4);
  EXPECT_NE(nothing.name[0], 0);
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 5.0);
}
}  // namespace
