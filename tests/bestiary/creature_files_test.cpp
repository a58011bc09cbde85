// creatures.pak and enemies.lst as start-up writes them hold, record for
// record, the creature table as its rows define it (golden/creature_table.txt,
// a copy kept apart from the code that builds the table), after the
// adjustment pass the build makes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bestiary_fixture.h"

namespace {

// Compares the two files written from the creature table with a separate text copy of its rows.
// The golden text is split at tabs into fields, which the Column names pick out, and the adjusted_
// helpers apply the build's changes to the defined values before they are compared. Each record is
// taken from creatures.pak as the raw bytes of a CreatureTemplate. The same loop gathers the
// expected listing text, which is compared with enemies.lst once all rows are done.
struct GoldenRow {
  std::vector<std::string> fields;
  int number(int i) const { return std::stoi(fields[i]); }
};

// Column numbers of golden/creature_table.txt.
enum Column {
  // The order must match the columns of the golden file, since each name is used as an index into
  // the row's fields. column_count stays last so that it equals the number of fields a row must
  // have.
  kind_column, name_column, the_name_column, a_name_column, image_x_column, image_y_column,
  hit_points_column, damage_column, skill_column, armour_column, defence_column, action_points_column,
  dexterity_column, mode_column, material_column, resist_column, weight_column, codes_column,
  equipment_column, size_column, figure_height_column, light_column, missile_column, spark_column,
  bites_column, attack_frame_column, sound_column, not_random_column, level_kind_column, column_count
};

std::vector<std::string> split(const std::string &text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) parts.push_back(part);
  // getline yields nothing after a final separator, so "a;" would give one part instead of two.
  // The extra empty part keeps the field count right for a row whose last column is empty. An
  // empty text gives no parts at all.
  if (!text.empty() && text.back() == separator) parts.push_back("");
  return parts;
}

// Rows are kept in file order because the test uses a row's position as its kind number. A file
// that cannot be opened gives no rows, which the size check in the test catches.
std::vector<GoldenRow> golden_rows() {
  std::ifstream in(std::string(TAMV_SOURCE_DIR) + "/tests/bestiary/golden/creature_table.txt");
  std::vector<GoldenRow> rows;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    rows.push_back({split(line, '\t')});
  }
  return rows;
}

// The adjustment pass over a row's defined damage, armour and codes.
int adjusted_damage(int defined) { return (6 * defined) / 5 - 4; }
// The damage passed in must be the adjusted one. A defined 45 becomes 54 - 4 = 50 and earns EAT,
// while 44 becomes 52 - 4 = 48 and does not. EAT goes before NAI, and the order matters because
// the strings are compared whole.
std::string adjusted_codes(std::string codes, int damage) {
  if (damage >= 50) codes += ",EAT";
  if (codes.find("UND") != std::string::npos) codes += ",NAI";
  return codes;
}

std::string listing_section(const GoldenRow &row, bool last) {
  std::string s = "[" + row.fields[kind_column] + "]\n";
  if (!row.fields[name_column].empty()) s += "Name = " + row.fields[name_column] + "\n";
  s += "ImageX = " + row.fields[image_x_column] + "\nImageY = " + row.fields[image_y_column] + "\n";
  return last ? s : s + "\n";
}

}  // namespace

using CreatureFiles = BuiltTable;

TEST_F(CreatureFiles, CreaturesPakAndTheListingHoldTheTableAsItsRowsDefineIt) {
  const std::vector<GoldenRow> rows = golden_rows();
  ASSERT_EQ(rows.size(), static_cast<size_t>(creature_template_count));
  ASSERT_EQ(write_creature_file("creatures.pak"), 1);  // as start-up writes it
  const std::string pak = test::read_file("creatures.pak");
  // The exact size guarantees that each record copied in the loop lies within the text read.
  ASSERT_EQ(pak.size(), sizeof(CreatureTemplate) * creature_template_count);
  const std::string listing = test::read_file("enemies.lst");
  std::string expected_listing = "[Main]\nEnemyCount = 508\n\n";

  for (int k = 0; k < creature_template_count; k++) {
    const GoldenRow &row = rows[k];
    ASSERT_EQ(row.fields.size(), static_cast<size_t>(column_count)) << "golden row " << k;
    // A missing or misplaced row stops the test here, as every later row would be compared with
    // the wrong record.
    ASSERT_EQ(row.number(kind_column), k);
    CreatureTemplate t;
    // Copying the bytes into a real object avoids reading a struct through a char buffer that may
    // not be aligned for it.
    std::memcpy(&t, pak.data() + sizeof t * k, sizeof t);
    const std::string at = "kind " + std::to_string(k) + " " + row.fields[name_column];
    EXPECT_EQ(t.Name, row.fields[name_column]) << at;
    EXPECT_EQ(t.TheName, row.fields[the_name_column]) << at;
    EXPECT_EQ(t.AName, row.fields[a_name_column]) << at;
    EXPECT_EQ(t.ImageX, row.number(image_x_column)) << at;
    EXPECT_EQ(t.ImageY, row.number(image_y_column)) << at;
    EXPECT_EQ(t.HitPoints, row.number(hit_points_column)) << at;
    const int damage = adjusted_damage(row.number(damage_column));
    EXPECT_EQ(t.Damage, damage) << at;
    EXPECT_EQ(t.AttackSkill, row.number(skill_column)) << at;
    // The adjustment pass raises each armour class by 7, and the golden file holds the value
    // before that.
    EXPECT_EQ(t.ArmourClass, row.number(armour_column) + 7) << at;
    EXPECT_EQ(t.DefenceBonus, row.number(defence_column)) << at;
    EXPECT_EQ(t.ActionPoints, row.number(action_points_column)) << at;
    EXPECT_EQ(t.Dexterity, row.number(dexterity_column)) << at;
    EXPECT_EQ(t.AttackMode, row.number(mode_column)) << at;
    EXPECT_EQ(t.Material, row.number(material_column)) << at;
    const std::vector<std::string> resist = split(row.fields[resist_column], '/');
    ASSERT_EQ(resist.size(), 5u) << at;
    // This order must match the slash-separated numbers of the resistance column.
    const int16_t resists[5] = {t.ResistFire, t.ResistCold, t.ResistMagic, t.ResistShock, t.ResistPoison};
    for (int r = 0; r < 5; r++) EXPECT_EQ(resists[r], std::stoi(resist[r])) << at << " resistance " << r;
    EXPECT_EQ(t.Weight, row.number(weight_column)) << at;
    EXPECT_EQ(t.Codes, adjusted_codes(row.fields[codes_column], damage)) << at;
    std::vector<std::string> gear;
    if (!row.fields[equipment_column].empty()) gear = split(row.fields[equipment_column], ';');
    ASSERT_LE(gear.size(), static_cast<size_t>(creature_equipment_count)) << at;
    for (int e = 0; e < creature_equipment_count; e++) {
      const Item &item = t.Equipment[e];
      // Slots beyond the row's list must have an empty name, so leftover equipment is noticed as
      // well as missing equipment.
      if (e >= static_cast<int>(gear.size())) {
        EXPECT_STREQ(item.name, "") << at << " item " << e;
        continue;
      }
      // One piece of equipment is written as name, shown name and charges with ">" between them.
      const std::vector<std::string> parts = split(gear[e], '>');
      ASSERT_EQ(parts.size(), 3u) << at;
      EXPECT_EQ(item.name, parts[0]) << at << " item " << e;
      EXPECT_EQ(item.shown_name, parts[1]) << at << " item " << e;
      EXPECT_EQ(item.charges, std::stoi(parts[2])) << at << " item " << e;
    }
    EXPECT_EQ(t.Size, row.number(size_column)) << at;
    EXPECT_EQ(t.FigureHeight, row.number(figure_height_column)) << at;
    EXPECT_EQ(t.LightRadius, row.number(light_column)) << at;
    EXPECT_EQ(t.MissileRange, row.number(missile_column)) << at;
    EXPECT_EQ(t.SparkColour, row.number(spark_column)) << at;
    EXPECT_EQ(t.Bites, row.number(bites_column)) << at;
    EXPECT_EQ(t.AttackFrame, row.number(attack_frame_column)) << at;
    EXPECT_EQ(t.AttackSound, row.number(sound_column)) << at;
    EXPECT_EQ(t.NotRandom, row.number(not_random_column)) << at;
    EXPECT_EQ(t.LevelKind, row.number(level_kind_column)) << at;
    // The listing ends at kind 508, whose section has no blank line after it, while the record
    // checks go on to the end of the table.
    if (k <= 508) expected_listing += listing_section(row, k == 508);
  }
  EXPECT_EQ(listing, expected_listing);
}
