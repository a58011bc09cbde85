// The code vocabulary: substring presence, the composed codes of monsters and
// party members, and the small rules the battle and the world call.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "bestiary/creature_codes.h"
#include "bestiary_fixture.h"

// Checks the rules that read and build a creature's code string, the list of three-letter codes
// kept as plain text. The plain TEST cases pass literal strings or numbers and need no creature
// table, while the KindCodes cases pass kind numbers and so run on the table that BuiltTable
// builds first. Since has_code looks for a substring, several checks pin strings whose separators
// are odd or absent but which must still be found.
TEST(CreatureCodes, PresenceIsASubstringTest) {
  struct Case {
    const char *codes, *code;
    int present;
  } cases[] = {
      {"DNF,REG,BBC,NLI,DIV.NNE,NAI", "DIV", 1},  // a point for a comma still counts
      {"DNF,REG,BBC,NLI,DIV.NNE,NAI", "NNE", 1},
      {"DNC,FH1,NAI,GSW, UMA", "UMA", 1},          // a blank before a code does not matter
      {"FIRY", "FLY", 0},
      {"SB", "SBR", 0},
      {"", "UND", 0},
      {"und", "UND", 0},                           // the battle's test counts case
      {"NAI,NAI", "NAI", 1},
  };
  for (const Case &c : cases) EXPECT_EQ(has_code(c.codes, c.code), c.present) << c.codes << " " << c.code;
  EXPECT_EQ(has_code_nocase("hos,reg", "HOS"), 1);
  EXPECT_EQ(has_code_nocase("NLI", "CIV"), 0);
  EXPECT_EQ(has_code(nullptr, "UND"), 0);
}

TEST(CreatureCodes, AppendingStaysInsideTheField) {
  char codes[creature_codes_size];
  std::memset(codes, 'A', sizeof codes - 1);
  codes[sizeof codes - 1] = 0;
  // The string is cut to 57 characters, which leaves room for only two of the four in ",EAT". The
  // append stops inside the code, giving ",E" and a length of 59, so a code that does not fit
  // whole cannot be found later.
  codes[57] = 0;
  append_codes(codes, ",EAT");
  EXPECT_STREQ(codes + 55, "AA,E");
  EXPECT_EQ(std::strlen(codes), 59u);
  // With the field already full, a further append must change nothing.
  append_codes(codes, ",NAI");
  EXPECT_EQ(std::strlen(codes), 59u);
}

TEST(CreatureCodes, PartyMemberCodesFromRaceAndArtefacts) {
  struct Case {
    int race;
    const char *helmet, *weapon, *armour, *codes;
  } cases[] = {
      {0, nullptr, nullptr, nullptr, ",KOM"},
      {3, "The Crown of Dsudas", "", "", "DNB,DNF,DNC,HNB,GOLDNC,KOM"},  // GOL and DNC touch
      {6, "Leather helm", "Long sword", "Chain mail", "DNF,DNC,KOM"},
      {5, nullptr, "The Deadly Dagger", "The Glorious Mail", "FLYPOADNF,DNC,KOM"},
      {1, "the crown of dsudas", "The Deadly Dagger ", nullptr, ",KOM"},  // exact names only
  };
  for (const Case &c : cases) {
    char codes[creature_codes_size];
    // The buffer is filled without a terminator to show that party_member_codes starts a new
    // string; unlike append_codes, it may not rely on what the buffer held before.
    std::memset(codes, 'x', sizeof codes);
    party_member_codes(codes, c.race, c.helmet, c.weapon, c.armour);
    EXPECT_STREQ(codes, c.codes) << c.race;
  }
  char golem[creature_codes_size];
  // Crown and mail together on race 3 are checked by lookup rather than by exact text, because the
  // rules only need each code to be found, even where two codes touch as in "GOLDNC".
  party_member_codes(golem, 3, "The Crown of Dsudas", nullptr, "The Glorious Mail");
  for (const char *code : {"GOL", "DNC", "DNF", "KOM"}) EXPECT_EQ(has_code(golem, code), 1) << code;
}

using KindCodes = BuiltTable;

TEST_F(KindCodes, MonsterCodesAndWorldTests) {
  char codes[creature_codes_size];
  monster_codes(codes, 17);
  EXPECT_STREQ(codes, "DNB,LSB,UND,DNF,DNC,EAA,NNE,NAI");
  // A kind beyond the table gives the codes of kind 0 instead of reading past the end. The
  // civilian test of -5 below expects the same answer as kind 0 too.
  monster_codes(codes, 9999);
  EXPECT_STREQ(codes, "NLI,CIV");  // kind 0
  monster_codes(codes, 9);
  EXPECT_EQ(has_code(codes, "KOM"), 1);  // what a hired mercenary carries

  EXPECT_EQ(kind_is_civilian(0), 1);
  EXPECT_EQ(kind_is_civilian(17), 0);
  EXPECT_EQ(kind_is_civilian(-5), 1);
  EXPECT_EQ(kind_is_civilian_nocase(9), 1);
  EXPECT_EQ(kind_is_swimmer(113), 1);
  EXPECT_EQ(kind_is_swimmer(20), 0);
  EXPECT_EQ(kind_is_shopkeeper(10), 1);
  EXPECT_EQ(kind_is_shopkeeper(36), 0);
  EXPECT_EQ(kind_has_code(87, "FAD"), 1);
}

TEST_F(KindCodes, EveryShopkeeperHasAShopOrIsOneOfTheTenWithout) {
  static const int without[] = {313, 317, 318, 326, 329, 337, 338, 339, 342, 343};
  int shopkeepers = 0;
  for (int k = 0; k < creature_template_count; k++) {
    if (!kind_is_shopkeeper(k)) continue;
    shopkeepers++;
    bool none = std::find(std::begin(without), std::end(without), k) != std::end(without);
    if (none)
      EXPECT_EQ(shop_of_shopkeeper(k), -1) << k;
    else
      EXPECT_GE(shop_of_shopkeeper(k), 0) << k;
  }
  // The total shows that the loop really met shopkeepers; if kind_is_shopkeeper accepted nothing,
  // every pass would be skipped and the loop would check nothing.
  EXPECT_EQ(shopkeepers, 37);
  EXPECT_EQ(shop_of_shopkeeper(10), 0);
  EXPECT_EQ(shop_of_shopkeeper(386), 28);
  EXPECT_EQ(shop_of_shopkeeper(432), 31);
  EXPECT_EQ(shop_of_shopkeeper(321), 11);  // in the table although it carries no LSI
  EXPECT_EQ(shop_of_shopkeeper(17), -1);
}

TEST(CreatureCodes, InjuriousTouchUsage) {
  EXPECT_EQ(injurious_touch_usage("DNF,NLI,IT6"), 6);
  EXPECT_EQ(injurious_touch_usage("IT6,IT2"), 2);  // the lowest digit decides
  EXPECT_EQ(injurious_touch_usage("OSP"), 0);
}

TEST(CreatureCodes, PoisonStrengths) {
  struct Case {
    int current, strength, refused;
  } cases[] = {
      {0, 1, 0}, {1, 1, 1}, {2, 1, 1}, {3, 1, 0}, {4, 1, 1}, {30, 1, 1}, {31, 1, 1},
      {1, 2, 0}, {2, 2, 1}, {4, 2, 0}, {30, 2, 1}, {31, 2, 1},
      {2, 30, 0}, {31, 30, 0}, {30, 30, 1},
  };
  // The refusals do not follow from comparing the two numbers. Strength 1 is refused over 4 but
  // accepted over 3, strength 2 is accepted over 4, and 30 replaces 31 although 31 refuses both 1
  // and 2.
  for (const Case &c : cases) EXPECT_EQ(poison_refused(c.current, c.strength), c.refused) << c.current << "/" << c.strength;
  int s[3];
  // The count is asserted first because s starts uninitialised, and its first two entries may be
  // read only if two were written.
  ASSERT_EQ(hit_poisons("POK,DNF,POA", s), 2);
  EXPECT_EQ(s[0], 1);
  EXPECT_EQ(s[1], 30);
  EXPECT_EQ(hit_poisons("NLI", s), 0);
}

TEST(CreatureCodes, ElementalRidersInOrder) {
  const char *order[] = {"FH1", "FH2", "IH1", "IH2", "SH1", "SH2"};
  for (int i = 0; i < 6; i++) EXPECT_STREQ(elemental_riders[i].code, order[i]);
  EXPECT_EQ(elemental_riders[0].base, 50);
  // The highest value is base + spread - 1, so a base of 50 with a top of 74 means a spread of 25.
  EXPECT_EQ(elemental_riders[0].base + elemental_riders[0].spread - 1, 74);
  EXPECT_EQ(elemental_riders[3].base + elemental_riders[3].spread - 1, 399);
  EXPECT_EQ(elemental_riders[5].element, rider_shock);
  EXPECT_STREQ(elemental_riders[2].message, "%s is frozen!");
}

TEST(CreatureCodes, BloodColours) {
  struct Case {
    const char *codes;
    int effect, first, last;
  } cases[] = {
      {"", blood_spray, 32, 39},          {"", blood_drops, 32, 34},
      {"GBC", blood_pool, 107, 111},      {"GBC", blood_splash, 99, 106},
      {"PBC", blood_pool, 182, 185},      {"PBC", blood_spray, 181, 184},
      {"BBC", blood_splash, 32, 36},      {"YBC", blood_drops, 67, 69},
      {"VBC", blood_stains, 44, 47},      {"YBC", blood_splash, 67, 74},
      // Several colour codes: each effect has its own order.
      {"GBC,PBC", blood_spray, 181, 184}, {"GBC,PBC", blood_pool, 107, 111},
      {"BBC,VBC", blood_splash, 44, 47},
  };
  for (const Case &c : cases) {
    ColourRange r = blood_colours(c.codes, c.effect);
    EXPECT_EQ(r.first, c.first) << c.codes << " " << c.effect;
    EXPECT_EQ(r.last, c.last) << c.codes << " " << c.effect;
  }
  // This separates creatures with a colour code from those without, which blood_colours cannot do,
  // since it returns a range for an empty string as well.
  EXPECT_EQ(has_blood_colour("DNB,GBC"), 1);
  EXPECT_EQ(has_blood_colour("DNB"), 0);
}

TEST(CreatureCodes, WoundedAttackers) {
  EXPECT_DOUBLE_EQ(wounded_attack_factor("", 51, 100), 1.0);
  // Both limits belong to the milder step: exactly 50 of 100 and exactly 25 of 100 give 0.8, and
  // only 24 drops to 0.65.
  EXPECT_DOUBLE_EQ(wounded_attack_factor("", 50, 100), 0.8);
  EXPECT_DOUBLE_EQ(wounded_attack_factor("", 25, 100), 0.8);
  EXPECT_DOUBLE_EQ(wounded_attack_factor("", 24, 100), 0.65);
  EXPECT_DOUBLE_EQ(wounded_attack_factor("", 0, 100), 0.65);
  for (const char *spared : {"UND", "UMA", "DNB,DNF,DNC,HNB,GOLDNC,KOM"})
    EXPECT_DOUBLE_EQ(wounded_attack_factor(spared, 1, 100), 1.0) << spared;
  // A maximum of 0 counts as unhurt, whereas 0 of 100 gives the lowest factor.
  EXPECT_DOUBLE_EQ(wounded_attack_factor("", 0, 0), 1.0);
}

TEST(CreatureCodes, CreationEffects) {
  const char *codes[] = {"HOS", "MAR", "REG", "INV", "MSI"};
  const int slots[] = {0, 1, 3, 16, -1};
  for (int i = 0; i < 5; i++) {
    EXPECT_STREQ(creation_effects[i].code, codes[i]);
    // MSI has slot -1, so effect_slot cannot be used as an index without a check.
    EXPECT_EQ(creation_effects[i].effect_slot, slots[i]);
  }
}
