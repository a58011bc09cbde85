// The spell table: its rows, its order by level and the lookups on it.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "base/game.h"
#include "characters/character.h"
#include "spells/spell_table.h"
#include "support/headless.h"

namespace {

class SpellTable : public ::testing::Test {
 protected:
  void SetUp() override {
    test::headless();
    game.init_spell_table();
  }
  // Finds a row by identifier through find_spell_index. A missing spell records a failure but does
  // not stop the test, since a fatal assertion cannot be used in a function that returns a value.
  // Position 0 then stands in for -1, so the returned reference is still inside the table and the
  // caller's later checks may report Cure Bleeding's values as well.
  static const SpellRecord &spell(int id) {
    int position = find_spell_index(id);
    EXPECT_GE(position, 0) << "spell " << id;
    return spell_table[position < 0 ? 0 : position];
  }
};

TEST_F(SpellTable, HoldsEveryIdentifierOnceSortedByLevel) {
  ASSERT_EQ(game.spell_count, 135);
  // The set drops duplicates. 135 distinct whole numbers whose smallest is 0 and largest is 134
  // leave no gap, so the three checks after the loop prove that each identifier occurs exactly
  // once.
  std::set<int> ids;
  for (int p = 0; p < game.spell_count; p++) {
    ids.insert(spell_table[p].spell_id);
    if (p > 0) {
      // Neighbours may share a level, so the check allows equality. Position 0 has no neighbour
      // before it and is skipped.
      EXPECT_LE(spell_table[p - 1].level, spell_table[p].level) << "position " << p;
    }
  }
  EXPECT_EQ(ids.size(), 135u);
  EXPECT_EQ(*ids.begin(), 0);
  EXPECT_EQ(*ids.rbegin(), 134);

  // Goes the other way, from identifier to position and back, so the lookup must find the right
  // row and not just some row.
  for (int id = 0; id < 135; id++) {
    int position = find_spell_index(id);
    ASSERT_GE(position, 0) << id;
    EXPECT_EQ(spell_table[position].spell_id, id);
  }
  // Identifiers without a row give -1: one below the range, the first one past 134, and others
  // further out.
  for (int id : {-1, 135, 200, spell_id_none, 400}) EXPECT_EQ(find_spell_index(id), -1) << id;

  // As the order is by level, the first and last rows also hold the lowest and highest levels of
  // the table, -23 and 261.
  EXPECT_STREQ(spell_table[0].name, "Cure Bleeding");
  EXPECT_EQ(spell_table[0].level, -23);
  EXPECT_STREQ(spell_table[134].name, "Death");
  EXPECT_EQ(spell_table[134].level, 261);
}

TEST_F(SpellTable, OrderIsTheSameOnEveryBuildOfTheTable) {
  SpellRecord first[spell_table_size];
  std::memcpy(first, spell_table, sizeof first);
  game.init_spell_table();
  // The rows are compared as raw bytes, including any padding and any rows past spell_count, so a
  // rebuild has to reproduce the whole array and not only the visible fields.
  EXPECT_EQ(std::memcmp(first, spell_table, sizeof first), 0);

  // Equal levels keep identifier order: the three darts at -15.
  int fire = find_spell_index(SPELL_FIRE_DART);
  // compare_spells_by_level gives 0 for equal levels, so that comparison alone does not settle the
  // order of the darts. A sort that shuffles equal rows would break these two lines.
  EXPECT_EQ(find_spell_index(SPELL_COLD_DART), fire + 1);
  EXPECT_EQ(find_spell_index(SPELL_SHOCK_DART), fire + 2);
}

TEST_F(SpellTable, NoTableMeansNoSpell) {
  // The lookup must respect the count even though the rows are still in memory. The count is
  // shared state, so it is put back by hand below, and the check between is a non-fatal one so
  // that the restoring line is reached even when it fails.
  game.spell_count = 0;
  EXPECT_EQ(find_spell_index(SPELL_FIRE_DART), -1);
  game.spell_count = 135;
}

TEST_F(SpellTable, CompareByLevelIsSigned) {
  SpellRecord a{}, b{};
  a.level = -23;
  b.level = 5;
  // The result is exactly -1, 0 or 1, not merely a sign. Read as unsigned, -23 would become a huge
  // number and sort after 5, which would put the negative levels at the end of the table.
  EXPECT_EQ(compare_spells_by_level(&a, &b), -1);
  EXPECT_EQ(compare_spells_by_level(&b, &a), 1);
  b.level = -23;
  EXPECT_EQ(compare_spells_by_level(&a, &b), 0);
}

// The rows below fill these fields by position, so a field added or moved here must be moved in
// every row too. Fire Dart's row, for example, reads as level -15, school 0, cost 4, item and
// scroll level 2, no potion, battle only, not for the party, allowed in random books, icon at
// 1008, 48.
struct ExpectedRow {
  int id;
  const char *name;
  int level, school, mp, item_level, scroll_level, potion, battle_only, party, no_book, icon_x, icon_y;
  const char *suffix;
};

// A spread of rows: each flag set and unset, the odd item levels, the
// placeholder icon, the extremes of level and cost.
const ExpectedRow expected_rows[] = {
    {0, "Fire Dart", -15, 0, 4, 2, 2, 0, 1, 0, 0, 1008, 48, "of fire dart"},
    {7, "Cold Shield", 5, 0, 3, 2, 2, 0, 0, 1, 0, 1040, 160, "of cold shield"},
    {28, "Cure Bleeding", -23, 1, 3, 2, 2, 1, 1, 0, 0, 1008, 96, "of cure bleeding"},
    {53, "Identify", 161, 1, 10, 5, 2, 0, 0, 0, 0, 1120, 64, "of identify"},
    {61, "Nallemorph", 55, 0, 25, 30, 30, 1, 0, 0, 0, 1152, 160, "of nallemorph"},
    {76, "Uncurse", 161, 1, 18, 4, 1, 0, 0, 0, 0, 1136, 160, "of uncurse"},
    {77, "Anti-magic", 84, 1, 6, 3, 3, 0, 1, 0, 0, 1152, 192, "of anti-magic"},
    {84, "Heroism", 215, 1, 40, 5, 5, 1, 0, 1, 0, 1184, 192, "of heroism"},
    {85, "Self-Teleportation", 88, 0, 7, 3, 3, 0, 1, 0, 0, 1008, 128, "of self-teleportation"},
    {102, "Enchant Weapon", 88, 0, 7, 4, 3, 0, 0, 0, 1, 976, 48, "of enchant weapon"},
    {107, "Death", 261, 1, 34, 6, 6, 0, 1, 0, 0, 1008, 192, "of death"},
    {114, "Duplicate Item", 88, 0, 7, 99, 99, 0, 0, 0, 1, 976, 48, "of duplicate item"},
    {124, "Summon Nocym", 227, 0, 78, 5, 5, 0, 1, 0, 1, 1024, 112, "of summon nocym"},
    {129, "Blur Vision", 9, 1, 4, 2, 2, 0, 1, 0, 0, 1152, 160, "of blur vision"},
    {130, "Summon Behemoth", 236, 1, 125, 99, 99, 0, 1, 0, 0, 1040, 64, "of summon behemoth"},
    {134, "Sea Of Flames", 148, 0, 16, 4, 4, 0, 1, 0, 0, 1040, 176, "of sea of flames"},
};

TEST_F(SpellTable, RowsCarryTheirValues) {
  for (const ExpectedRow &e : expected_rows) {
    SCOPED_TRACE(e.name);
    // Rows are fetched by identifier, not by position, so this list stays valid when a changed
    // level moves a spell within the table.
    const SpellRecord &s = spell(e.id);
    EXPECT_STREQ(s.name, e.name);
    EXPECT_EQ(s.level, e.level);
    EXPECT_EQ(s.school, e.school);
    EXPECT_EQ(s.mp_cost, e.mp);
    EXPECT_EQ(s.item_level, e.item_level);
    EXPECT_EQ(s.scroll_level, e.scroll_level);
    EXPECT_EQ(s.potion_flag, e.potion);
    EXPECT_EQ(s.battle_only, e.battle_only);
    EXPECT_EQ(s.party_castable, e.party);
    EXPECT_EQ(s.no_random_book, e.no_book);
    EXPECT_EQ(s.icon_x, e.icon_x);
    EXPECT_EQ(s.icon_y, e.icon_y);
    EXPECT_STREQ(s.item_suffix, e.suffix);
  }
}

TEST_F(SpellTable, QuotedDescriptionsStandAsWritten) {
  const struct {
    int id;
    const char *text;
  } quoted[] = {
      {SPELL_FIRE_DART, "Small, hot dart hits target. Base damage: 9-15."},
      {SPELL_FIREBALL, "Large, hot ball explodes causing damage to all enemies in 3x3 area. Base damage: 30-60."},
      {SPELL_HASTE, "Target's movement points are doubled in combat."},
      {SPELL_MANA_SHIELD, "Causes damage inflicted to target to be reduced from his magic points."},
      {SPELL_REALITY_RIPPLE, "Target disappears for 2-3 turns, then comes back."},
      {SPELL_GATE_TRAVEL, "Your whole party is teleported to any location."},
      {SPELL_LIGHT, "Caster's body starts to shine very bright light making it easier to operate in darkness."},
      {SPELL_SLIME_BREATH, ""},
  };
  // The comparison is exact, so a changed space, capital or full stop in the table's text fails
  // here.
  for (const auto &q : quoted) EXPECT_STREQ(spell(q.id).description, q.text);
}

TEST_F(SpellTable, WholeTableKeepsItsCountsAndTextRules) {
  int magic = 0, prayer = 0, potions = 0, battle_only = 0, party = 0, no_book = 0, with_damage = 0;
  for (int p = 0; p < game.spell_count; p++) {
    const SpellRecord &s = spell_table[p];
    SCOPED_TRACE(s.name);
    // Schools and flags are compared with their exact values, so a flag holding something other
    // than 0 or 1 is left out of its count and shows up as a wrong total at the end.
    magic += s.school == SCHOOL_MAGIC;
    prayer += s.school == SCHOOL_PRAYER;
    potions += s.potion_flag == 1;
    battle_only += s.battle_only == 1;
    party += s.party_castable == 1;
    no_book += s.no_random_book == 1;

    std::string suffix = "of ";
    // Builds the expected suffix from the name: "Cure Bleeding" becomes "of cure bleeding". The
    // cast to unsigned char is needed because tolower is undefined for negative character values.
    for (const char *c = s.name; *c; c++) suffix += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    EXPECT_EQ(suffix, s.item_suffix);

    size_t length = std::strlen(s.description);
    // The terminator is not counted, so a description may have at most 119 characters.
    EXPECT_LT(length, 120u);
    // Slime Breath is the single spell excused from having a description.
    if (s.spell_id != SPELL_SLIME_BREATH) {
      EXPECT_GT(length, 0u);
    }
    const char *damage = std::strstr(s.description, "Base damage: ");
    if (damage) {
      with_damage++;
      // Low and high start equal, so a text that cannot be parsed also fails the comparison of the
      // two.
      int low = -1, high = -1;
      char end = 0;
      // All three conversions must succeed. "Base damage: 9-15." gives 9, 15 and the full stop;
      // the dash is matched as a literal, so 15 is not read as negative. Without the closing full
      // stop only two conversions would succeed.
      EXPECT_EQ(std::sscanf(damage, "Base damage: %d-%d%c", &low, &high, &end), 3);
      EXPECT_EQ(end, '.');
      EXPECT_LT(low, high);
      // The found text runs to the end of the description, so this is the description's own last
      // character, whatever follows the damage range.
      EXPECT_EQ(damage[std::strlen(damage) - 1], '.');
    }
  }
  // 68 and 67 add up to 135, so every spell belongs to one of the two schools. A spell added to or
  // changed in the table means adjusting these totals.
  EXPECT_EQ(magic, 68);
  EXPECT_EQ(prayer, 67);
  EXPECT_EQ(potions, 29);
  EXPECT_EQ(battle_only, 90);
  EXPECT_EQ(party, 12);
  EXPECT_EQ(no_book, 6);
  EXPECT_EQ(with_damage, 41);
}

TEST_F(SpellTable, NamedConstantsResolveToTheirSpells) {
  // The spells the other subsystems name in their rules.
  const struct {
    int id;
    const char *name;
  } named[] = {
      {SPELL_LIGHT, "Light"},
      {SPELL_LEVITATION, "Levitation"},
      {SPELL_HEAL_MINOR_WOUNDS, "Heal Minor Wounds"},
      {SPELL_HEAL_SERIOUS_WOUNDS, "Heal Serious Wounds"},
      {SPELL_MANA_SHIELD, "Mana Shield"},
      {SPELL_NALLEMORPH, "Nallemorph"},
      {SPELL_REGENERATION, "Regeneration"},
      {SPELL_ANESTHESIA, "Anesthesia"},
      {SPELL_GREAT_ANESTHESIA, "Great Anesthesia"},
      {SPELL_HEROISM, "Heroism"},
      {SPELL_HOLY_SHIELD, "Holy Shield"},
      {SPELL_MAGIC_ARMOUR, "Magic Armour"},
      {SPELL_GIANT_STRENGTH, "Giant Strength"},
      {SPELL_FIRE_SHIELD, "Fire Shield"},
      {SPELL_COLD_SHIELD, "Cold Shield"},
      {SPELL_SHOCK_SHIELD, "Shock Shield"},
      {SPELL_GATE_TRAVEL, "Gate Travel"},
      {SPELL_HASTE, "Haste"},
      {SPELL_SLOW_MONSTER, "Slow Monster"},
      {SPELL_BLESS, "Bless"},
      {SPELL_ANTI_MAGIC, "Anti-magic"},
      {SPELL_PRECISION, "Precision"},
      {SPELL_WEAKNESS, "Weakness"},
      {SPELL_DIABOLIC_AFTERLIFE, "Diabolic Afterlife"},
      {SPELL_DIVINE_LIGHT, "Divine Light"},
      {SPELL_BLUR_VISION, "Blur Vision"},
      {SPELL_BERSERK, "Berserk"},
      {SPELL_HALLUCINATION, "Hallucination"},
      {SPELL_BLINDNESS, "Blindness"},
      {SPELL_CHARM, "Charm"},
      {SPELL_DETECT_INVISIBLE, "Detect Invisible"},
      {SPELL_AURAL_PERCEPTION, "Aural Perception"},
      {SPELL_REPEL_UNDEAD, "Repel Undead"},
      {SPELL_LIGHTNING, "Lightning"},
      {SPELL_LIGHTNING_BOLT, "Lightning Bolt"},
      {SPELL_IDENTIFY, "Identify"},
      {SPELL_UNCURSE, "Uncurse"},
      {SPELL_ENCHANT_WEAPON, "Enchant Weapon"},
      {SPELL_DUPLICATE_ITEM, "Duplicate Item"},
      {SPELL_ENCHANT_ITEM, "Enchant Item"},
      {SPELL_RECHARGE_WAND, "Recharge Wand"},
      {SPELL_FIRE_DART, "Fire Dart"},
      {SPELL_COLD_DART, "Cold Dart"},
      {SPELL_SHOCK_DART, "Shock Dart"},
      {SPELL_BURNING_HANDS, "Burning Hands"},
      {SPELL_ICY_HANDS, "Icy Hands"},
      {SPELL_SHOCKY_HANDS, "Shocky Hands"},
      {SPELL_CONFUSE_MONSTER, "Confuse Monster"},
      {SPELL_CREATE_FIRE, "Create Fire"},
      {SPELL_CREATE_ICE, "Create Ice"},
      {SPELL_CURE_BLEEDING, "Cure Bleeding"},
      {SPELL_CREATE_WEB, "Create Web"},
      {SPELL_POISON_CLOUD, "Poison Cloud"},
      {SPELL_CAUSE_MINOR_WOUND, "Cause Minor Wound"},
      {SPELL_DISPEL, "Dispel"},
      {SPELL_INVISIBILITY, "Invisibility"},
      {SPELL_SLEEP, "Sleep"},
      {SPELL_RESURRECT, "Resurrect"},
      {SPELL_APOCALYPSE, "Apocalypse"},
      {SPELL_IMPRISON, "Imprison"},
      {SPELL_REALITY_RIPPLE, "Reality Ripple"},
      {SPELL_PRISMATIC_SPRAY, "Prismatic Spray"},
      {SPELL_BALL_LIGHTNING, "Ball Lightning"},
      {SPELL_SEA_OF_FLAMES, "Sea Of Flames"},
  };
  // Each constant goes through the lookup to a row and is checked against its name. A renumbered
  // constant would still find some row, and only the name shows that it is the wrong one.
  for (const auto &n : named) EXPECT_STREQ(spell(n.id).name, n.name) << n.id;
}

TEST_F(SpellTable, DispelRemovesItsSlotsOnly) {
  EXPECT_EQ(is_dispellable_status(12), 1);
  EXPECT_EQ(is_dispellable_status(SPELL_HASTE), 1);
  EXPECT_EQ(is_dispellable_status(SPELL_HALLUCINATION), 1);
  // Slots 4 to 8 are the gap between the two fixed ranges, so both inner edges are covered.
  for (int slot = 4; slot <= 8; slot++) EXPECT_EQ(is_dispellable_status(slot), 0) << slot;
  EXPECT_EQ(is_dispellable_status(SPELL_INVISIBILITY), 0);
  EXPECT_EQ(is_dispellable_status(-1), 0);
  EXPECT_EQ(is_dispellable_status(400), 0);
  int count = 0;
  // Counting over all 400 slots catches a slot wrongly added anywhere, which the single probes
  // above would miss. The total is 29.
  for (int slot = 0; slot < 400; slot++) count += is_dispellable_status(slot);
  // Fixed slots 0-3 and 9-16, and 18 spells of which Confuse Monster (15)
  // already lies among the fixed slots.
  EXPECT_EQ(count, 12 + 18 - 1);
}

TEST_F(SpellTable, AMemberKnowsASpellByItsFlagOfOne) {
  static Character c;
  // The object is static and keeps its contents when the test is repeated in one process, so the
  // flags are cleared here each time.
  std::memset(&c, 0, sizeof c);
  // Learning sets the flag and returns the spell's table position, not its identifier.
  EXPECT_EQ(c.learn_spell(SPELL_HASTE), find_spell_index(SPELL_HASTE));
  EXPECT_EQ(c.knows_spell(SPELL_HASTE), 1);
  // An identifier without a record is still learnt, and has no position.
  EXPECT_EQ(c.learn_spell(200), -1);
  // The -1 returned above therefore does not mean that nothing was stored.
  EXPECT_EQ(c.known_spells[200], 1);
  // Any other value of the flag is not knowing.
  c.known_spells[SPELL_LIGHT] = 2;
  EXPECT_EQ(c.knows_spell(SPELL_LIGHT), 0);
  // 400 gives the same -1 as 200 did, but the spell is not known afterwards. A caller cannot tell
  // the two cases apart by the return value alone.
  EXPECT_EQ(c.learn_spell(400), -1);
  EXPECT_EQ(c.knows_spell(400), 0);
}

}  // namespace

