// The race and class values of the built tamv.dat, read back the way party
// creation reads them: the races' are the modifiers the race panel shows,
// and the road's party of eight sums them as it always has.
#include <gtest/gtest.h>

#include <allegro.h>

#include <cstdlib>
#include <string>

#include "base/scramble.h"
#include "characters/character.h"
#include "characters/classes.h"
#include "support/headless.h"
#include "support/road_party.h"
#include "ui/list_chooser_panels.h"

namespace {

const char *const attribute_keys[8] = {"St", "Co", "Dx", "In", "Ch", "Wi", "Wp", "Le"};
const char *const race_sections[9] = {"Human", "Dwarf", "Elf", "Golem", "Halfling",
                                      "Fairy", "Lizardman", "Orc", "Troll"};

// The built tamv.dat turned back into its plain form and made the
// configuration file, as start-up and party creation do.
class BuiltRaceData : public ::testing::Test {
 protected:
  void SetUp() override {
    test::headless();
    fill_class_names();
    const std::string stored = test::read_file(test::game_dir() + "/tamv.dat");
    ASSERT_FALSE(stored.empty());
    for (char c : stored) plain_ += static_cast<char>(unscramble_byte(static_cast<unsigned char>(c)));
    set_config_data(plain_.data(), static_cast<int>(plain_.size()));
  }
  void TearDown() override { set_config_file("tamv.cfg"); }

  std::string plain_;
};

TEST_F(BuiltRaceData, EveryRaceHoldsTheModifiersItsPanelShows) {
  for (int race = 0; race < race_panel_count; ++race) {
    const RacePanel &panel = race_panels[race];
    ASSERT_STREQ(panel.name, race_sections[race]);
    for (int a = 0; a < 8; ++a) {
      char *end = nullptr;
      const long shown = std::strtol(panel.modifiers[a], &end, 10);
      ASSERT_EQ(*end, '\0') << panel.name << " " << panel.modifiers[a];
      EXPECT_EQ(get_config_int(panel.name, attribute_keys[a], 666), shown) << panel.name << " " << attribute_keys[a];
    }
  }
}

// Race value plus class value of each member of the road's party, as the
// data summed them before the race values were brought to the panel's.
TEST_F(BuiltRaceData, TheRoadsPartySumsItsAttributesAsBefore) {
  struct Sum {
    int race, class_index;
    int attributes[8];  // St Co Dx In Ch Wi Wp Le
  };
  const Sum sums[8] = {
      {RACE_DWARF, CLASS_FIGHTER, {15, 16, 11, -1, -1, -3, 5, 0}},
      {RACE_HUMAN, CLASS_BARBARIAN, {13, 14, 14, 1, 0, -1, 5, -1}},
      {RACE_ELF, CLASS_RANGER, {9, 13, 18, 4, 5, 5, -4, 6}},
      {RACE_HALFLING, CLASS_THIEF, {2, 15, 20, 1, -2, -2, 6, 1}},
      {RACE_HUMAN, CLASS_PRIEST, {10, 14, 12, 4, 2, 6, 5, 3}},
      {RACE_ELF, CLASS_MAGE, {6, 11, 16, 9, 5, 5, -2, 8}},
      {RACE_HUMAN, CLASS_MERCHANT, {10, 13, 13, 5, 5, 2, 3, 2}},
      {RACE_ORC, CLASS_FIGHTER, {14, 14, 13, -5, -5, -2, 2, -2}},
  };
  for (int m = 0; m < 8; ++m) {
    const tool_support::MemberPlan &plan = tool_support::road_party[m];
    ASSERT_EQ(plan.race, sums[m].race) << plan.name;
    ASSERT_EQ(plan.class_index, sums[m].class_index) << plan.name;
    for (int a = 0; a < 8; ++a) {
      const int sum = get_config_int(race_sections[plan.race], attribute_keys[a], 666) +
                      get_config_int(class_name(plan.class_index), attribute_keys[a], 666);
      EXPECT_EQ(sum, sums[m].attributes[a]) << plan.name << " " << attribute_keys[a];
    }
  }
}

}  // namespace
