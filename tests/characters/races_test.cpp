// The race table, the class names and the race and class data file.
#include <gtest/gtest.h>

#include <allegro.h>

#include <cstring>
#include <string>

#include "base/game.h"
#include "characters/character.h"
#include "characters/classes.h"
#include "characters/races.h"
#include "support/headless.h"

namespace {

// One row of expectations for the race table. The race number is used directly as an index into
// race_table, and skill with modifier is a single sample of race_skill_modifier, so a race checked
// at two skills has two rows and repeats its name and adjective, as 3 and 4 do.
struct RaceCase {
  int race;
  const char *name;
  const char *adjective;
  int32_t skill;
  int modifier;
};

TEST(RaceTable, NamesAdjectivesAndModifiers) {
  test::headless();
  // Both tests of the table call this themselves before they read it, so neither depends on the
  // other having run first.
  game.init_races();
  const RaceCase cases[] = {
      {0, "Human", "Human", SKILL_ALCHEMY, 35},
      {1, "Dwarf", "Dwarven", SKILL_AXE, 30},
      {2, "Elf", "Elven", SKILL_SCRIBING, 25},
      {3, "Golem", "Golem", SKILL_SWIMMING, -200},
      {4, "Halfling", "Halfling", SKILL_LOCKPICKS, 35},
      {5, "Fairy", "Fairy", SKILL_DETECTING, 30},
      {6, "Lizardman", "Lizardman", SKILL_MUSIC, 25},
      {7, "Orc", "Orcish", SKILL_MARTIAL_ARTS, 21},
      {8, "Troll", "Troll", SKILL_TWO_HANDED_SWORD, 40},
      {4, "Halfling", "Halfling", SKILL_MARTIAL_ARTS, -1},
      {3, "Golem", "Golem", SKILL_MAGIC, -100},
  };
  for (const RaceCase &c : cases) {
    EXPECT_STREQ(race_table[c.race].name, c.name);
    EXPECT_STREQ(race_adjective(c.race), c.adjective);
    EXPECT_EQ(race_skill_modifier(c.race, c.skill), c.modifier) << c.name << " " << c.skill;
  }
  // Dodge is the same roll for every race.
  for (int r = 0; r < 9; r++) EXPECT_EQ(race_skill_modifier(r, SKILL_DODGE), 0);
  // An id that belongs to no skill gives a neutral 0, so a caller can add the result without
  // checking the id.
  EXPECT_EQ(race_skill_modifier(0, 9999), 0);
  // Races run 0..8, so 9 is the first number past the end. The answer must be an empty string and
  // not null, since EXPECT_STREQ tells the two apart.
  EXPECT_STREQ(race_adjective(9), "");
}

TEST(RaceTable, Resistances) {
  test::headless();
  game.init_races();
  // Golem: poison 100 only; Fairy: poison 10 only.
  for (int kind = 0; kind < 4; kind++) {
    // Kinds 0 to 3 are checked in the loop and poison, kind 4, after it, so a value put under the
    // wrong kind fails on one side or the other.
    EXPECT_EQ(race_resistance(RACE_GOLEM, kind), 0);
    EXPECT_EQ(race_resistance(RACE_FAIRY, kind), 0);
  }
  EXPECT_EQ(race_resistance(RACE_GOLEM, 4), 100);
  EXPECT_EQ(race_resistance(RACE_FAIRY, 4), 10);
  // These three races resist each of the five kinds. Most of the exact numbers are left open here;
  // the Lizardman's poison value is pinned below.
  for (int race : {RACE_HALFLING, RACE_LIZARDMAN, RACE_TROLL})
    for (int kind = 0; kind < 5; kind++) EXPECT_GT(race_resistance(race, kind), 0);
  EXPECT_EQ(race_resistance(RACE_LIZARDMAN, 4), 50);
  EXPECT_EQ(race_resistance(RACE_ELF, 4), 40);
  EXPECT_EQ(race_resistance(RACE_HUMAN, 5), 0);  // fear has no race value
}

TEST(ClassNames, FilledInClassOrder) {
  // The names are read from class_names, so the table has to be filled first.
  fill_class_names();
  const char *expected[9] = {"Fighter", "Mage", "Priest", "Thief", "Bard",
                             "Ranger", "Barbarian", "Monk", "Merchant"};
  for (int i = 0; i < 9; i++) EXPECT_STREQ(class_names[i], expected[i]);
  // -1 and 9 lie just outside the classes 0..8 and must give an empty string instead of a read
  // beyond the table.
  EXPECT_STREQ(class_name(-1), "");
  EXPECT_STREQ(class_name(9), "");
}

// The plain source of tamv.dat: every section and key party creation reads.
TEST(RaceClassData, EverySectionHoldsEveryKey) {
  test::headless();
  std::string path = std::string(TAMV_SOURCE_DIR) + "/content/scrambled/tamv.dat";
  // Allegro keeps one current configuration for the whole program; from here on each
  // get_config_int reads this file.
  set_config_file(path.c_str());
  const char *races[9] = {"Human", "Dwarf", "Elf", "Golem", "Halfling",
                          "Fairy", "Lizardman", "Orc", "Troll"};
  const char *classes[9] = {"Fighter", "Mage", "Priest", "Thief", "Bard",
                            "Ranger", "Barbarian", "Monk", "Merchant"};
  const char *attributes[8] = {"St", "Co", "Dx", "In", "Ch", "Wi", "Wp", "Le"};
  for (const char *race : races) {
    // The default -1 stands for a missing key, so a stored ImageY of -1 would fail too.
    EXPECT_NE(get_config_int(race, "ImageY", -1), -1) << race;
    for (const char *a : attributes) {
      // 666 lies far above the upper limit of 16, so a missing key fails the range check without a
      // test of its own.
      int v = get_config_int(race, a, 666);
      EXPECT_GE(v, -10) << race << a;
      EXPECT_LE(v, 16) << race << a;
    }
    int open = 0;
    for (const char *cls : classes) {
      // The keys are negative: "No" and "Mage" make NoMage, where 1 bars the race from the class
      // and 0 leaves it open. A missing key gives -1, which is neither.
      std::string key = std::string("No") + cls;
      int flag = get_config_int(race, key.c_str(), -1);
      EXPECT_TRUE(flag == 0 || flag == 1) << race << key;
      if (flag == 0) open++;
    }
    // A race with each class barred would leave party creation nothing to offer.
    EXPECT_GE(open, 1) << race;
  }
  for (const char *cls : classes)
    for (const char *a : attributes) {
      int v = get_config_int(cls, a, 666);
      EXPECT_GE(v, -5) << cls << a;
      EXPECT_LE(v, 15) << cls << a;
    }
  // The limits the race descriptions state.
  EXPECT_EQ(get_config_int("Golem", "NoBarbarian", -1), 0);
  EXPECT_EQ(get_config_int("Golem", "NoFighter", -1), 1);
  EXPECT_EQ(get_config_int("Troll", "NoMage", -1), 1);
  EXPECT_EQ(get_config_int("Dwarf", "NoBard", -1), 1);
  EXPECT_EQ(get_config_int("Elf", "NoBarbarian", -1), 1);
  // The configuration is shared by the process, so the usual file is put back for the tests that
  // follow.
  set_config_file("tamv.cfg");
}

}  // namespace
