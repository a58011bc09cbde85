// Level thresholds, the level-up and the skill-upgrade screen driven by keys.
#include <gtest/gtest.h>

#include <allegro.h>

#include <climits>
#include <cstdint>

#include "base/mode_words.h"
#include "character_fixture.h"
#include "characters/experience.h"
#include "characters/party_state.h"
#include "characters/skills.h"
#include "platform/device.h"
#include "ui/frame_state.h"
#include "ui/keys.h"
#include "ui/palette_colours.h"

namespace {

using test::fresh_member;

void key(int code) {
  // The device takes library keys; the toolkit turns them into key codes.
  switch (code) {
    case key_code_north: platform::script_key(KEY_UP, 0); break;
    case key_code_south: platform::script_key(KEY_DOWN, 0); break;
    case key_code_west: platform::script_key(KEY_LEFT, 0); break;
    case key_code_east: platform::script_key(KEY_RIGHT, 0); break;
    case key_code_enter: platform::script_key(KEY_ENTER, 13); break;
    case key_code_esc: platform::script_key(KEY_ESC, 27); break;
    case key_code_space: platform::script_key(KEY_SPACE, ' '); break;
    default: platform::script_key(0, code); break;
  }
}

// The level message, then ten points over the four rows in list order.
void spend_ten_points() {
  key(key_code_space);
  for (int row = 0; row < 4; row++) {
    for (int i = 0; i < (row < 3 ? 3 : 1); i++) key(key_code_enter);
    if (row < 3) key(key_code_south);
  }
  key(key_code_enter);
}

class UpgradeTest : public test::CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    platform::set_graphics_mode(1);
    if (!back_buffer) back_buffer = create_bitmap(640, 480);
    if (!graphics_sheet) graphics_sheet = create_bitmap(2560, 1216);
    clear_bitmap(graphics_sheet);
  }
  // Member 0 with skill bases of 0 (attribute terms 35) and a few listed skills.
  Character &member_with_skills(std::initializer_list<int32_t> listed) {
    Character &c = fresh_member(0, RACE_HUMAN, CLASS_FIGHTER);
    std::strcpy(c.name, "Aldo");
    for (int32_t id : listed) c.values[skill_value_entry(id)] = 80;
    return c;
  }
};

TEST(LevelThreshold, ExactValues) {
  const int expected[6] = {0, 1568, 3515, 5908, 8827, 12363};
  for (int level = 1; level <= 5; level++) EXPECT_EQ(level_threshold(level), expected[level]) << level;
  EXPECT_EQ(level_threshold(0), 0);
}

TEST(LevelThreshold, PastThirtyTwoBitsStaysAtTheirEnd) {
  EXPECT_EQ(level_threshold(86), 2138191121);
  for (int level : {87, 200, INT32_MAX}) EXPECT_EQ(level_threshold(level), INT32_MAX) << level;
  EXPECT_EQ(level_threshold(INT32_MIN), 0);
}

TEST_F(UpgradeTest, SkillListByMode) {
  member_with_skills({SKILL_SWORD, SKILL_DODGE, SKILL_MAGIC, SKILL_BOW});
  upgrade_mode = UPGRADE_BROWSE;
  build_skill_list();
  ASSERT_EQ(skill_list_count, 4);
  const int32_t order[4] = {SKILL_SWORD, SKILL_BOW, SKILL_DODGE, SKILL_MAGIC};
  for (int i = 0; i < 4; i++) EXPECT_EQ(skill_list[i].id, order[i]);
  EXPECT_STREQ(skill_list[0].name, "Sword");
  EXPECT_EQ(skill_list[0].aptitude, 5);
  EXPECT_EQ(skill_list[2].aptitude, 3);
  EXPECT_EQ(skill_list[0].cost, (115 - 100) * 20 + 800);
  upgrade_mode = UPGRADE_COMBAT_TRAINER;
  build_skill_list();
  EXPECT_EQ(skill_list_count, 2);
  upgrade_mode = UPGRADE_TOUGHNESS_TRAINER;
  build_skill_list();
  ASSERT_EQ(skill_list_count, 1);
  EXPECT_EQ(skill_list[0].id, SKILL_TOUGHNESS);  // listed at 35
  EXPECT_EQ(skill_list[0].cost, 0);              // a price never pays the buyer
}

TEST_F(UpgradeTest, LevelUpSpendsEveryPoint) {
  Character &c = member_with_skills({SKILL_SWORD, SKILL_AXE, SKILL_DODGE, SKILL_MAGIC});
  c.attributes[ATTR_LEARNING] = 13;  // 13 / 4 + 7 = 10 points
  c.experience = 10000;
  // The level message waits for SPACE; ten points, the fourth on a row refused.
  key(key_code_space);
  for (int i = 0; i < 4; i++) key(key_code_enter);  // Sword 3 times, then refused
  key(key_code_south);
  for (int i = 0; i < 3; i++) key(key_code_space);  // Axe 3 times
  key(key_code_east);                                // to Dodge
  for (int i = 0; i < 3; i++) key(key_code_enter);
  key(key_code_esc);                                 // refused: a point remains
  key(key_code_east);                                // to Magic
  key(key_code_enter);                               // the tenth point
  key(key_code_enter);                               // leaves
  EXPECT_EQ(c.check_level_up(), 1568);
  EXPECT_EQ(c.level, 2);
  EXPECT_DOUBLE_EQ(c.values[skill_value_entry(SKILL_SWORD)], 80 + 3 * 5);
  EXPECT_DOUBLE_EQ(c.values[skill_value_entry(SKILL_AXE)], 80 + 3 * 5);
  EXPECT_DOUBLE_EQ(c.values[skill_value_entry(SKILL_DODGE)], 80 + 3 * 3);
  EXPECT_DOUBLE_EQ(c.values[skill_value_entry(SKILL_MAGIC)], 80 + 1);
  EXPECT_EQ(upgrade_mode, UPGRADE_BROWSE);
  EXPECT_EQ(upgrade_points, 0);
  EXPECT_TRUE(platform::script().keys.empty());
  EXPECT_EQ(c.max_hit_points, (40 / 3) + 35 / 3 + 2 * 4);
  // One level per call, up to the threshold that 10000 experience passes.
  for (int level = 3; level <= 5; level++) {
    spend_ten_points();
    c.check_level_up();
    EXPECT_EQ(c.level, level);
    EXPECT_TRUE(platform::script().keys.empty());
  }
  EXPECT_EQ(c.level, 5);
  EXPECT_EQ(c.check_level_up(), 12363);
  EXPECT_EQ(c.level, 5);
  c.experience = 12362;
  EXPECT_EQ(c.check_level_up(), 12363);
  c.experience = 12363;
  spend_ten_points();
  c.check_level_up();
  EXPECT_EQ(c.level, 6);
}

TEST_F(UpgradeTest, PointsThatNoRowTakesDoNotHoldTheScreen) {
  member_with_skills({SKILL_SWORD});
  current_character = 0;
  upgrade_mode = UPGRADE_LEVEL_POINTS;
  upgrade_points = 9;
  upgrade_selection = 0;
  for (int &n : upgrade_counts) n = 0;
  for (int i = 0; i < 3; i++) key(key_code_enter);  // the only row takes three raises
  key(key_code_enter);                               // six points left, nowhere to go: leaves
  skill_upgrade_screen(700);
  EXPECT_TRUE(platform::script().keys.empty());
  EXPECT_EQ(upgrade_points, 6);
  EXPECT_DOUBLE_EQ(characters[0].values[skill_value_entry(SKILL_SWORD)], 95);
  // An empty list with points left: ESC leaves at once.
  fresh_member(0);
  for (int &a : characters[0].attributes) a = 0;
  for (int &n : upgrade_counts) n = 0;
  upgrade_points = 9;
  key(key_code_esc);
  skill_upgrade_screen(700);
  EXPECT_TRUE(platform::script().keys.empty());
}

TEST_F(UpgradeTest, TrainerSellsRaisesForGold) {
  Character &c = member_with_skills({SKILL_SWORD});
  c.values[skill_value_entry(SKILL_SWORD)] = 150 - 35;  // Sword shows 50 over 100
  current_character = 0;
  party_gold = 2000;
  upgrade_mode = UPGRADE_COMBAT_TRAINER;
  upgrade_points = 1;
  upgrade_selection = 0;
  key(key_code_enter);  // 1800 gold
  key(key_code_enter);  // 1820 asked, 200 held: refused with a box
  key(key_code_space);  // dismisses the box
  key(key_code_esc);
  skill_upgrade_screen(700);
  EXPECT_EQ(party_gold, 200);
  EXPECT_EQ(c.get_skill(SKILL_SWORD), 151);
  // Toughness adds 2 a purchase, whatever its value.
  upgrade_mode = UPGRADE_TOUGHNESS_TRAINER;
  party_gold = 1000;
  key(key_code_enter);
  key(key_code_esc);
  skill_upgrade_screen(700);
  EXPECT_DOUBLE_EQ(c.values[skill_value_entry(SKILL_TOUGHNESS)], 2);
  EXPECT_EQ(party_gold, 1000);  // Toughness 35: the price is 0
}

TEST_F(UpgradeTest, BrowseChangesMembersAndDraws) {
  for (int i = 0; i < 8; i++) {
    fresh_member(i);
    std::strcpy(characters[i].name, "M");
  }
  characters[3].values[skill_value_entry(SKILL_SWORD)] = 100;
  current_character = 0;
  upgrade_mode = UPGRADE_BROWSE;
  key(key_code_north);  // 0 wraps to 7
  key('.');             // 7 wraps to 0
  key('4');             // member 3
  key(key_code_esc);
  skill_upgrade_screen(0);
  EXPECT_EQ(current_character, 3);
  // The drawn row: "Sword" in the combat column with its value 38 + 100 - 100.
  BITMAP *shown = platform::screen_bitmap();
  ASSERT_NE(shown, nullptr);
  int lit = 0;
  for (int y = 66; y < 82; y++)
    for (int x = 2; x < 150; x++)
      if (getpixel(shown, x, y) == colour_text) lit++;
  EXPECT_GT(lit, 10);
  // A one-character game ignores the keys 2 to 8.
  std::strcpy(characters[1].name, "#NOTHING");
  current_character = 0;
  key('5');
  key(key_code_esc);
  skill_upgrade_screen(0);
  EXPECT_EQ(current_character, 0);
}

}  // namespace
