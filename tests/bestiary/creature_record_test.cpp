// The 820-byte record as a file image, the wage rule and the checked access.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "bestiary/creature_template.h"
#include "bestiary_fixture.h"
#include "support/headless.h"

using CreatureFile = BuiltTable;

// Record k has no header or padding in front of it, so the file length is 550 x 820 = 451000 bytes
// and the image in memory can be compared with the file directly. A change to the record's size or
// field order breaks this test before it breaks stored files.
TEST_F(CreatureFile, WritesTheWholeTableAndReadsItBack) {
  ASSERT_EQ(write_creature_file("creatures.pak"), 1);
  ASSERT_EQ(test::file_size("creatures.pak"), 451000);

  std::string bytes = test::read_file("creatures.pak");
  ASSERT_EQ(bytes.size(), 451000u);
  EXPECT_EQ(std::memcmp(bytes.data(), creature_templates, bytes.size()), 0);
  // Record k starts at 820 k; Skeleton's name and damage at their offsets.
  const char *skeleton = bytes.data() + 820 * 17;
  // Record 17 begins at byte 13940, so the name is read at 13976 and the damage at 14180.
  EXPECT_STREQ(skeleton + 36, "Skeleton");
  int32_t damage;
  // The number is copied out because an address inside a char buffer may not be read through an
  // int32_t pointer.
  std::memcpy(&damage, skeleton + 240, 4);
  EXPECT_EQ(damage, 27);
  // Read back whole: the same 550 records, byte for byte.
  std::vector<CreatureTemplate> back(creature_template_count);
  FILE *f = std::fopen("creatures.pak", "rb");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(read_creature_records(f, back.data(), creature_template_count), 1);
  std::fclose(f);
  EXPECT_EQ(std::memcmp(back.data(), creature_templates, sizeof creature_templates), 0);
}

TEST_F(CreatureFile, ReservedWordsAreZeroAndEmptyGearIsOnNoMap) {
  for (int k = 0; k < creature_template_count; k++) {
    const CreatureTemplate &t = creature_templates[k];
    // The words are joined with OR, so one set bit in one of them makes the result nonzero; a sum
    // could cancel out.
    EXPECT_EQ(t.reserved_12 | t.reserved_22 | t.reserved_220 | t.reserved_234 | t.reserved_802 |
                  t.reserved_806 | t.reserved_818,
              0)
        << k;
    EXPECT_EQ(t.reserved_788[0] | t.reserved_788[1] | t.reserved_788[2] | t.reserved_788[3], 0) << k;
    for (const Item &item : t.Equipment) {
      EXPECT_EQ(item.x, -1) << k;
      EXPECT_EQ(item.y, -1) << k;
      EXPECT_EQ(item.flags[0], 0) << k;
    }
  }
}

TEST(CreatureFileErrors, ShortReadAndUnwritablePathFail) {
  test::headless();
  test::TempDir dir;
  EXPECT_EQ(write_creature_file("no/such/dir/creatures.pak"), 0);
  // A null path has to come back as the failure value 0, like a path that cannot be opened.
  EXPECT_EQ(write_creature_file(nullptr), 0);

  CreatureTemplate one{};
  FILE *f = std::fopen("half.pak", "wb");
  ASSERT_NE(f, nullptr);
  // 400 bytes is less than one record of 820, so the reader meets the end of the file inside the
  // record.
  std::fwrite(&one, 1, 400, f);
  std::fclose(f);
  f = std::fopen("half.pak", "rb");
  EXPECT_EQ(read_creature_records(f, &one, 1), 0);
  std::fclose(f);
}

TEST(CreatureRecord, TextsFromAFileEndInsideTheirFields) {
  test::headless();
  test::TempDir dir;
  CreatureTemplate wild;
  // Filling the record with 'x' leaves its texts without a terminator. The reader has to put one
  // in the last byte of each text, so a 40-byte name comes back 39 long and a 60-byte text 59.
  std::memset(&wild, 'x', sizeof wild);
  FILE *f = std::fopen("wild.pak", "wb");
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(write_creature_records(f, &wild, 1), 1);
  std::fclose(f);
  CreatureTemplate back;
  f = std::fopen("wild.pak", "rb");
  ASSERT_EQ(read_creature_records(f, &back, 1), 1);
  std::fclose(f);
  EXPECT_EQ(std::strlen(back.Name), 39u);
  EXPECT_EQ(std::strlen(back.TheName), 39u);
  EXPECT_EQ(std::strlen(back.AName), 39u);
  EXPECT_EQ(std::strlen(back.Codes), 59u);
  for (const Item &item : back.Equipment) {
    EXPECT_EQ(std::strlen(item.name), 59u);
    EXPECT_EQ(std::strlen(item.shown_name), 59u);
    // strnlen keeps the scan inside the array even when the terminator is absent.
    EXPECT_EQ(strnlen(item.flags, sizeof item.flags), 9u);
  }
}

TEST(CreatureRecord, MercenaryWage) {
  struct Case {
    int hit_points, armour_class, defence_bonus, damage, wage;
  } cases[] = {
      {10, 7, 0, 8, 72},       // an undefined slot after the build
      {14, 0, 0, 0, 6},        // 14 / 5 is 2, not 2.8
      {100, 10, 5, 30, 240},
      {-14, -3, 0, 0, -24},    // truncation toward zero, signed fields
      {1000, 82, 20, 158, 1686},
  };
  // The expected wages fit 3 x (HitPoints / 5 + 2 x (ArmourClass + DefenceBonus) + Damage) in
  // integers: 100, 10, 5 and 30 give 3 x (20 + 30 + 30) = 240. For -14 the division gives -2,
  // hence 3 x (-2 - 6) = -24; rounding down would give -27.
  for (const Case &c : cases) {
    CreatureTemplate r{};
    r.HitPoints = c.hit_points;
    r.ArmourClass = int16_t(c.armour_class);
    r.DefenceBonus = int16_t(c.defence_bonus);
    r.Damage = c.damage;
    EXPECT_EQ(r.mercenary_wage(), c.wage) << c.hit_points;
    EXPECT_EQ(mercenary_wage(r), c.wage);
  }
}

TEST(CreatureRecord, KindsOutsideTheTableReadAsKindZero) {
  EXPECT_EQ(creature_kind_or_zero(-1), 0);
  EXPECT_EQ(creature_kind_or_zero(550), 0);
  // The byte offset of this kind would not fit 32 bits, so the range test has to come before the
  // address is formed.
  EXPECT_EQ(creature_kind_or_zero(1 << 30), 0);
  EXPECT_EQ(creature_kind_or_zero(549), 549);
  EXPECT_EQ(creature_kind_or_zero(17), 17);
  EXPECT_EQ(&creature_template(777), &creature_templates[0]);
  EXPECT_EQ(&creature_template(354), &creature_templates[354]);
}

TEST_F(CreatureFile, HiredMercenaryFightsAsKind492) {
  CreatureTemplate hired = creature_templates[kind_mercenary_base];
  std::strcpy(hired.Name, "Borg the mercenary");
  hired.LevelKind = kind_mercenary_special;
  EXPECT_EQ(field_mercenary_record(hired), 492);
  EXPECT_EQ(std::memcmp(&creature_templates[492], &hired, sizeof hired), 0);
  // Source and destination are the same record here, so fielding must not clear the slot before it
  // has read the source.
  EXPECT_EQ(field_mercenary_record(creature_templates[492]), 492);  // onto itself
  EXPECT_STREQ(creature_templates[492].Name, "Borg the mercenary");
  EXPECT_STREQ(creature_templates[9].Name, "Guard");
}
