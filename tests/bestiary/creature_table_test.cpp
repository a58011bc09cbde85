// The built table: defaults of the undefined slots, a spread of kinds as
// defined and after the adjustment, the codes per kind and the special slots.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "bestiary/creature_codes.h"
#include "bestiary_fixture.h"
#include "front/game_state.h"

using CreatureTable = BuiltTable;

// These are 3 single slots, 5 from 445 to 449 and 41 from 509 to 549, which makes the 49 counted
// by the test below.
static bool is_undefined(int k) { return k == 264 || k == 265 || k == 272 || (k >= 445 && k <= 449) || k >= 509; }

TEST_F(CreatureTable, UndefinedSlotsHoldTheDefaultsAfterTheAdjustment) {
  int undefined = 0;
  for (int k = 0; k < creature_template_count; k++) {
    const CreatureTemplate &t = creature_templates[k];
    if (!is_undefined(k)) {
      // A defined kind needs a name, so a slot missing from is_undefined, or a definition that
      // went lost, shows up here.
      EXPECT_NE(t.Name[0], 0) << k;
      continue;
    }
    undefined++;
    EXPECT_STREQ(t.Name, "") << k;
    EXPECT_STREQ(t.TheName, "") << k;
    EXPECT_STREQ(t.AName, "") << k;
    EXPECT_STREQ(t.Codes, "") << k;
    EXPECT_EQ(t.ImageX, 0) << k;
    EXPECT_EQ(t.ImageY, 0) << k;
    EXPECT_EQ(t.HitPoints, 10) << k;
    // The default damage passes through the adjustment like a defined one: 10 x 1.2 = 12, less 4,
    // is 8.
    EXPECT_EQ(t.Damage, 8) << k;
    EXPECT_EQ(t.ArmourClass, 7) << k;
    EXPECT_EQ(t.AttackSkill, 150) << k;
    // LevelKind is the one default that depends on the slot, so filling the table by copying a
    // single default record is not enough.
    EXPECT_EQ(t.LevelKind, k) << k;
    EXPECT_EQ(t.Dexterity, 10) << k;
    EXPECT_EQ(t.ActionPoints, 4) << k;
    EXPECT_EQ(t.Material, 40) << k;
    EXPECT_EQ(t.Weight, 120) << k;
    EXPECT_EQ(t.AttackFrame, 1) << k;
    EXPECT_EQ(t.AttackMode, 0) << k;
    EXPECT_EQ(t.NotRandom, 0) << k;
    EXPECT_EQ(t.ResistFire + t.ResistCold + t.ResistShock, 0) << k;
    EXPECT_EQ(t.ResistMagic, 20) << k;
    EXPECT_EQ(t.ResistPoison, 15) << k;
    for (const Item &item : t.Equipment) {
      EXPECT_STREQ(item.name, "") << k;
      EXPECT_EQ(item.charges, 0) << k;
    }
    // With the defaults this is 3 x (10 / 5 + 2 x 7 + 8) = 72, so the wage is taken from the
    // adjusted damage.
    EXPECT_EQ(mercenary_wage(t), 72) << k;
  }
  EXPECT_EQ(undefined, 49);
  // After the build the cursor rests on the last defined kind, not on the last slot of the array,
  // which is 549.
  EXPECT_EQ(creature_template_cursor, 508);
}

// A null name or codes, and a damage or armour class of -1, mean that the column is not checked.
// An empty codes text is different: it demands that the kind has no codes. A real value of -1
// therefore cannot be stated in this table.
struct Adjusted {
  int kind;
  const char *name;
  int damage;
  int armour_class;
  const char *codes;
};

TEST_F(CreatureTable, KindsAfterTheAdjustment) {
  // The values include the adjustment: kind 354 is defined with damage 45 and codes NLI, and
  // stands here with 50 and NLI,EAT. The added code brings its own comma, so a kind without codes
  // ends up with ",EAT" and the leading comma is part of the expected text.
  static const Adjusted cases[] = {
      {0, "Woman", 8, 7, "NLI,CIV"},
      {9, "Guard", 158, 82, "MFE,CIV,KOM,EAT"},
      {17, "Skeleton", 27, 11, "DNB,LSB,UND,DNF,DNC,EAA,NNE,NAI"},
      {38, "Troll", 53, 17, "REG,EAT"},
      {57, "Mummy", 50, 17, "REG,UND,DNB,GPE,EAT,NAI"},
      {87, "Ghost", -1, -1, "REG,UND,DNB,SCA,NLI,TWA,NEW,FLY,UMA,DNM,DNC,DNF,FAD,NAI"},
      {161, "Death knight", 182, 42, "UND,DNB,NTU,STU,TTB,EAT,NAI"},
      {187, "Newt", 14, -1, nullptr},
      {200, "Burning dead", 51, -1, "UND,LSB,EAA,DNB,DNC,DNF,NLI,EAT,NAI"},
      {202, "Worm man", 40, -1, "GSW,UI2"},
      {206, "Lava man", 94, -1, "DNB,GPE,FH1,NAI,EAT"},
      {214, "Scotia the witch", 38, 7, "HOS,REG"},
      {217, "Morghalk wizard", 50, -1, ",EAT"},
      {234, "Mucusworm", 2, -1, "NLI,NAI"},
      {243, "Rotting head", -1, -1, "UND,HNB,DNF,DIS,FLY,NLI,GBC,EAT,NAI"},
      {244, "Headless fatman", -1, -8, nullptr},
      {254, "The Snakeman King", 99, -1, ",EAT"},
      {255, "Sludge mound", 54, -1, "DNF,REG,GPE,DNB,DNC,NAI,EAT"},
      {257, "Green dragon", 188, 37, "REG,MAR,DNF,DNC,TAT,NEW,EAT"},
      {268, "The frogman chief", 50, -1, nullptr},
      {274, "Gigantic frog", 48, -1, "NLI,GSW"},
      {276, "Flailer", -1, -1, "UND,HNB,DNF,GBC,EAT,NAI"},
      {282, "Iron golem", -1, -1, "DNB,TTB,MAR,DNC,DNF,GPE,HNB,GOL,NAI,NNE,EAT"},
      {287, "Pig", 23, -1, nullptr},
      {305, "Guard archer", 116, 47, "CIV,EAT"},
      {344, "Mushroom man", 52, -1, "GSW,POA,EAT"},
      {354, "ARENA-SPECIAL", 50, 17, "NLI,EAT"},
      {357, "Undead royal guard", 82, -1, "UND,HNB,VBC,UI2,EAT,NAI"},
      {368, "Blue blob", 68, -1, nullptr},
      {370, "The worm man chief", 50, -1, "GSW,EAT"},
      {405, nullptr, 50, -1, ",EAT"},
      {410, "Freezing sphere", -4, -1, nullptr},
      {408, nullptr, 23, -1, nullptr},
      {430, "Ze'Ziri the lord of Hell", -1, -1, "UND,DNB,NTU,STU,EAT,NAI"},
      {453, nullptr, 40, -1, ""},
      {461, "Etchi", -1, -1, ",NAI,EAT"},
      {492, "MERCENARY-SPECIAL", -1, -1, nullptr},
      {498, "Poison spore", -4, -1, nullptr},
      {508, "Wardel the priest", 56, -1, "NLI,CIV,EAT"},
  };
  for (const Adjusted &c : cases) {
    const CreatureTemplate &t = creature_templates[c.kind];
    if (c.name) {
      EXPECT_STREQ(t.Name, c.name) << c.kind;
    }
    // Damage can be negative after the adjustment, as the -4 of kinds 410 and 498 shows, so the
    // skip value is compared exactly and not as "below 0".
    if (c.damage != -1) {
      EXPECT_EQ(t.Damage, c.damage) << c.kind;
    }
    if (c.armour_class != -1) {
      EXPECT_EQ(t.ArmourClass, c.armour_class) << c.kind;
    }
    if (c.codes) {
      EXPECT_STREQ(t.Codes, c.codes) << c.kind;
    }
  }
  // Fourteen codes of three letters and thirteen commas make 55. With the terminator that leaves 4
  // bytes of the 60-byte field, just enough for one more comma and code.
  EXPECT_EQ(std::strlen(creature_templates[87].Codes), 55u);
  // The full stop between these two codes is part of the stored text. Splitting the text at commas
  // would lose both codes, while a search for the letters still finds them.
  EXPECT_NE(std::string(creature_templates[368].Codes).find("DIV.NNE"), std::string::npos);
  // 419 and 434 already held NAI: the adjustment adds a second one.
  for (int k : {419, 434}) {
    std::string codes = creature_templates[k].Codes;
    // ",EAT,NAI" is 8 characters long, which also fixes the order in which the two codes are
    // added. For a shorter text the subtraction would wrap round and substr would throw, which
    // fails the test too.
    EXPECT_EQ(codes.substr(codes.size() - 8), ",EAT,NAI") << k;
  }
}

TEST_F(CreatureTable, LongestCodesFitTheField) {
  size_t longest = 0;
  // strnlen stops at the field's 60 bytes, so a text without a terminator counts as 60 and fails
  // the comparison instead of running into the next field.
  for (const CreatureTemplate &t : creature_templates) longest = std::max(longest, strnlen(t.Codes, 60));
  EXPECT_EQ(longest, 55u);
}

TEST(CreatureTableAdjustment, DamageRule) {
  static const int pairs[][2] = {{10, 8}, {5, 2}, {0, -4}, {26, 27}, {44, 48},
                                 {45, 50}, {48, 53}, {135, 158}, {23, 23}, {-15, -22}};
  // The rule is damage x 1.2 cut to an integer, less 4. For 26 that is 31.2, 31, 27; for 44 it is
  // 52.8, 52, 48; for -15 it is -18 and then -22. Low values shrink and high ones grow, with 23
  // staying as it is: 27.6, 27, 23.
  for (const auto &p : pairs) EXPECT_EQ(adjusted_creature_damage(p[0]), p[1]) << p[0];
  // The double-precision form the rule is written after agrees everywhere.
  for (int d = -500; d <= 5000; d++) EXPECT_EQ(adjusted_creature_damage(d), -4 - int(d * -1.2)) << d;
}

TEST_F(CreatureTable, CodesPerKind) {
  // How many kinds hold each code after the build (a code counts wherever its
  // letters occur in the text).
  static const struct {
    const char *code;
    int kinds;
  } counts[] = {
      {"CHA", 1},  {"DEM", 6},  {"DIS", 11},  {"DIV", 7},  {"DNC", 66},  {"DNF", 123}, {"DNM", 22},
      {"DNP", 5},  {"EAA", 3},  {"EAT", 225}, {"FAD", 5},  {"FH1", 7},   {"FH2", 0},   {"GOL", 5},
      {"IH1", 1},  {"IH2", 0},  {"KOM", 2},   {"NAI", 127}, {"NEW", 3},  {"NTU", 2},   {"PCA", 2},
      {"POA", 7},  {"POB", 12}, {"POK", 1},   {"SBR", 1},  {"SCA", 6},   {"SH1", 2},   {"SH2", 0},
      {"STO", 1},  {"STU", 5},  {"TTB", 26},  {"TTL", 2},  {"UND", 50},  {"BBC", 2},   {"GBC", 33},
      {"PBC", 3},  {"VBC", 16}, {"YBC", 25},  {"DNB", 72}, {"GPE", 27},  {"LIB", 6},   {"NNE", 76},
      {"HNB", 25}, {"FLY", 35}, {"SWI", 17},  {"GSW", 41}, {"NWE", 1},   {"TWA", 5},   {"SPD", 14},
      {"UMA", 19}, {"DEI", 2},  {"INV", 1},   {"HYD", 1},  {"TAT", 12},  {"IT1", 0},   {"IT2", 1},
      {"IT3", 0},  {"IT4", 0},  {"IT5", 0},   {"IT6", 1},  {"OSP", 2},   {"NLI", 303}, {"LRI", 1},
      {"LSI", 37}, {"CIV", 153}, {"HOS", 11}, {"REG", 33}, {"MAR", 15},  {"MSI", 2},   {"DIA", 4},
      {"UI1", 1},  {"UI2", 22}, {"CGB", 3},   {"DBC", 1},  {"DCW", 1},   {"FBA", 1},   {"FIRY", 1},
      {"HDV", 5},  {"INS", 1},  {"LSB", 2},   {"MFE", 2},  {"POC", 1},   {"POR", 2},   {"RRI", 1},
  };
  for (const auto &c : counts) {
    int n = 0;
    // The result of has_code is added as a number, so it must be exactly 0 or 1. A kind counts
    // once even if its text holds the code twice, as kinds 419 and 434 do with NAI.
    for (const CreatureTemplate &t : creature_templates) n += has_code(t.Codes, c.code);
    // Changing one kind's codes in the definitions moves these totals, so they have to be updated
    // together. The codes with 0 kinds are listed too, so that a first use of one is noticed.
    EXPECT_EQ(n, c.kinds) << c.code;
  }
}

TEST(CreatureTableDefinitions, RowsAsDefined) {
  test::headless();
  // This builds the rows without the adjustment, so damage and codes below are the values as
  // written in the definitions. The test does not use the table fixture and has to build the table
  // itself.
  build_defined_table();
  const CreatureTemplate *t = creature_templates;
  // The long bow went to Doug; Shiraki carries nothing.
  EXPECT_STREQ(t[12].Equipment[0].name, "+5 Elven long bow");
  // The real name and the shown name are separate fields, so an item can be carried under a name
  // that does not reveal what it is.
  EXPECT_STREQ(t[12].Equipment[0].shown_name, "Strange long bow");
  EXPECT_EQ(t[12].Equipment[0].charges, 0);
  for (const Item &item : t[13].Equipment) EXPECT_STREQ(item.name, "");
  EXPECT_EQ(t[13].AttackMode, mode_missile);
  // Mode and range are independent columns: this kind has missile mode with range 0, while kind 49
  // below has melee mode with range 30. One must not be derived from the other.
  EXPECT_EQ(t[13].MissileRange, 0);
  // Name forms: regular, equal, and stored.
  EXPECT_STREQ(t[20].TheName, "the bear");
  EXPECT_STREQ(t[20].AName, "a bear");
  EXPECT_STREQ(t[58].AName, "an elk");
  EXPECT_STREQ(t[19].AName, "the goblin leader");
  // Texts are compared letter for letter. Where a row stores its own forms, as kinds 185, 197 and
  // 351 do, the article or the name does not follow from the other fields, so generating the forms
  // by a rule would change them.
  EXPECT_STREQ(t[33].Name, "Balikor the tavern owener");
  EXPECT_STREQ(t[33].AName, "Balikor the tavern owener");
  EXPECT_STREQ(t[93].AName, "ripped legs");
  EXPECT_STREQ(t[178].TheName, "the monster");
  EXPECT_STREQ(t[185].AName, "a earthwyrm");
  EXPECT_STREQ(t[197].TheName, "a frogman archer");
  EXPECT_STREQ(t[230].TheName, "the uruk shaman");
  EXPECT_STREQ(t[351].Name, "Avil the public-house keeper");
  EXPECT_STREQ(t[351].TheName, "Anvil the public-house keeper");
  EXPECT_STREQ(t[402].AName, "ei mikaan enaa");
  EXPECT_STREQ(t[414].AName, "The village elder");
  EXPECT_STREQ(t[415].TheName, "the shoal of fish");
  EXPECT_STREQ(t[444].AName, "a Sa'Sori");
  // Two kinds may share one name, so a name does not identify a kind.
  EXPECT_STREQ(t[120].Name, t[194].Name);
  EXPECT_STREQ(t[120].Name, t[120].AName);
  // A length below 40 leaves room for the terminator in the name field.
  EXPECT_LT(std::strlen(t[120].Name), 40u);
  // Cells, sizes and the Other column.
  EXPECT_EQ(t[77].ImageX, 961);
  EXPECT_EQ(t[77].ImageY, 320);
  EXPECT_EQ(t[77].Size, 2);
  EXPECT_EQ(t[77].FigureHeight, 47);
  EXPECT_EQ(t[86].Dexterity, 1);
  EXPECT_EQ(t[49].MissileRange, 30);
  EXPECT_EQ(t[49].AttackMode, mode_melee);
  EXPECT_EQ(t[157].AttackMode, mode_stationary);
  EXPECT_EQ(t[157].ActionPoints, 1);
  EXPECT_STREQ(t[157].Equipment[0].name, "Giant pearl");
  EXPECT_EQ(t[211].Size, 1);
  EXPECT_EQ(t[211].FigureHeight, 44);
  EXPECT_EQ(t[242].Bites, 1);
  // The default is 1, as the next kind shows, so the 0 has to be set explicitly in this row.
  EXPECT_EQ(t[227].AttackFrame, 0);
  EXPECT_EQ(t[226].AttackFrame, 1);
  // The bonus can be negative, so the field has to stay signed.
  EXPECT_EQ(t[282].DefenceBonus, -20);
  EXPECT_EQ(t[289].ImageX, 0);
  EXPECT_EQ(t[289].ImageY, 448);
  // Gear with charges and two equal items.
  EXPECT_STREQ(t[290].Equipment[0].name, "MAGICITEM");
  EXPECT_EQ(t[290].Equipment[0].charges, 4);
  EXPECT_STREQ(t[291].Equipment[0].name, "Strong broadsword");
  EXPECT_STREQ(t[291].Equipment[1].name, "Strong broadsword");
  EXPECT_STREQ(t[270].Equipment[1].name, "MAGICITEM");
  EXPECT_STREQ(t[430].Equipment[0].shown_name, "Strange greatsword");
  EXPECT_STREQ(t[430].Equipment[1].name, "Wand of dimension travel");
  EXPECT_STREQ(t[430].Equipment[1].shown_name, "Wand of dimension travel");
  // The charge count is far above 255 and would not survive in a single byte.
  EXPECT_EQ(t[430].Equipment[1].charges, 25501);
  // Level kinds that are not the kind's own number.
  struct {
    int kind, level_kind;
  } level_kinds[] = {{114, 9}, {315, 18}, {462, 0}, {469, 0}, {482, 0}, {483, 0}, {467, 467}, {468, 468}, {9, 9}};
  // The last three rows are controls: kinds that lie beside the exceptions or serve as a target,
  // and keep their own number.
  for (const auto &l : level_kinds) EXPECT_EQ(t[l.kind].LevelKind, l.level_kind) << l.kind;
  int others = 0;
  for (int k = 0; k < creature_template_count; k++) others += t[k].LevelKind != k;
  // The exceptions are 114, 315, 462, 469, 482 and 483. The total makes sure that no further kind
  // points elsewhere unnoticed.
  EXPECT_EQ(others, 6);
  // The special slots.
  EXPECT_STREQ(t[354].Name, "ARENA-SPECIAL");
  // Both special slots begin with the same picture cell, 496 by 160.
  EXPECT_EQ(t[354].ImageX, 496);
  EXPECT_EQ(t[354].ImageY, 160);
  EXPECT_EQ(t[354].Damage, 45);
  EXPECT_STREQ(t[354].Codes, "NLI");
  EXPECT_STREQ(t[492].Name, "MERCENARY-SPECIAL");
  EXPECT_EQ(t[492].ImageX, 496);
  EXPECT_EQ(t[492].ImageY, 160);
}

TEST_F(CreatureTable, BuildingAgainGivesTheSameTable) {
  // Static storage keeps the 451000 bytes of the copy off the stack.
  static CreatureTemplate first[creature_template_count];
  std::memcpy(first, creature_templates, sizeof first);
  creature_templates[17].Damage = 1;
  std::strcpy(creature_templates[50].Codes, "junk");
  // The build has to start from the definitions and not from what the table holds. Adjusting an
  // adjusted row would turn the Skeleton's 27 into 32 - 4 = 28 and add its codes a second time.
  // The two edits before the call show that leftovers are overwritten as well.
  game.init_creature_templates();
  EXPECT_EQ(std::memcmp(first, creature_templates, sizeof first), 0);
}

// The arena's row is a game's state and comes back as built; the other rows
// are rules, which the reset leaves as they are.
TEST_F(CreatureTable, TheGameResetBringsBackTheArenaRowOnly) {
  // The row is copied by value, because a reference would follow the changes made below and the
  // comparison would prove nothing.
  const CreatureTemplate built = creature_templates[kind_arena_special];
  const int32_t damage = creature_templates[17].Damage;
  std::strcpy(creature_templates[kind_arena_special].Name, "Borg the gladiator");
  creature_templates[kind_arena_special].HitPoints = 999;
  creature_templates[17].Damage = damage + 1;
  reset_game_state();
  EXPECT_EQ(std::memcmp(&built, &creature_templates[kind_arena_special], sizeof built), 0);
  EXPECT_EQ(creature_templates[17].Damage, damage + 1);
  // The reset leaves this row alone, so the test puts the damage back itself and the shared table
  // does not keep the change.
  creature_templates[17].Damage = damage;
}
