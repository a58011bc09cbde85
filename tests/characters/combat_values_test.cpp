// Maximum points, their rescaling, and the damage and armour values.
#include <gtest/gtest.h>

#include "character_fixture.h"
#include "characters/combat_values.h"
#include "characters/skills.h"
#include "spells/spell_table.h"

namespace {

using test::CharacterTest;
using test::fresh_member;
using test::wear;

TEST_F(CharacterTest, MaximumPointsForRacesClassesAndLevels) {
  struct Case {
    int race, cls, level;
    int intelligence, wisdom, willpower;
    double toughness, magic, prayer;
    int hp, mp;
  };
  // Co 10: (40 / 3) = 13; Toughness = base + 35; In' / Wi' = trunc(3.5 x value).
  const Case cases[] = {
      // Fighter L1: 13 + 135/3 + 4 = 62; Prayer 85 >= Magic 85: (40/7) + 85/4 - 25 = 5 + 21 - 25 = 1.
      {RACE_HUMAN, CLASS_FIGHTER, 1, 10, 10, 10, 100, 50, 50, 62, 1},
      // Mage L10: 13 + 45 + 20 = 78; Magic 135 > 85: 5 + 33 - 25 + 40 = 53.
      {RACE_ELF, CLASS_MAGE, 10, 10, 10, 10, 100, 100, 50, 78, 53},
      // Mage L10, Magic = Prayer = 149 (In 14, Wi 7): the Wisdom formula, 4 + 37 - 25 + 40 = 56.
      {RACE_HUMAN, CLASS_MAGE, 10, 14, 7, 10, 100, 100, 125, 78, 56},
      // Priest L3 with Willpower 20: 13 + 45 + 6; 5 + 150/4 - 25 + 5 + 12 = 34.
      {RACE_DWARF, CLASS_PRIEST, 3, 10, 10, 20, 100, 0, 115, 64, 34},
      // Barbarian L5: 13 + 165/3 + 20 = 88; magic points below 0 stay 0.
      {RACE_TROLL, CLASS_BARBARIAN, 5, 10, 10, 10, 130, -100, -100, 88, 0},
      // Monk L4: 13 + 45 + 12; 5 + 35/4 - 25 + 8 = -4 -> 0.
      {RACE_HUMAN, CLASS_MONK, 4, 10, 10, 10, 100, 0, 0, 70, 0},
      // Ranger L2 with Prayer 175: 13 + 45 + 6; 5 + 43 - 25 + 4 = 27.
      {RACE_LIZARDMAN, CLASS_RANGER, 2, 10, 10, 10, 100, 0, 140, 64, 27},
  };
  // Each term is cut to an integer before the sum. The Elf's magic points use 40 / 7 = 5 and 135 /
  // 4 = 33, together 38, where the exact fractions would give 39.46. Adding first and cutting
  // afterwards would change the result.
  for (const Case &c : cases) {
    Character &m = fresh_member(0, c.race, c.cls);
    m.level = c.level;
    m.attributes[ATTR_INTELLIGENCE] = c.intelligence;
    m.attributes[ATTR_WISDOM] = c.wisdom;
    m.attributes[ATTR_WILLPOWER] = c.willpower;
    // Skills are stored among other numbers in values, so the index has to come from
    // skill_value_entry and not from the skill's own number.
    m.values[skill_value_entry(SKILL_TOUGHNESS)] = c.toughness;
    m.values[skill_value_entry(SKILL_MAGIC)] = c.magic;
    m.values[skill_value_entry(SKILL_PRAYER)] = c.prayer;
    recompute_max_hp_mp(0);
    EXPECT_EQ(m.max_hit_points, c.hp) << c.race << "/" << c.cls << " L" << c.level;
    EXPECT_EQ(m.max_magic_points, c.mp) << c.race << "/" << c.cls << " L" << c.level;
  }
}

TEST_F(CharacterTest, MaximumPointsFromItemsAndStates) {
  Character &m = fresh_member(0, RACE_HUMAN, CLASS_MAGE);
  m.values[skill_value_entry(SKILL_TOUGHNESS)] = 100;
  m.values[skill_value_entry(SKILL_MAGIC)] = 100;
  recompute_max_hp_mp(0);
  // The plain Mage of level 1 has 13 + 135 / 3 + 2 = 60 hit points and 5 + 33 - 25 + 4 = 17 magic
  // points.
  const int hp = m.max_hit_points, mp = m.max_magic_points;
  wear(m, WORN_NECK, "Amulet of Choujin");  // +25 each, and +2 to every attribute
  recompute_max_hp_mp(0);
  Character copy = m;
  // The amulet raises Constitution to 12 and the skill bonus from 35 to 42, so its effect goes
  // beyond the flat 25: 16 + 47 + 2 + 25 = 90 hit points.
  EXPECT_EQ(m.max_hit_points, (4 * 12) / 3 + (100 + 42) / 3 + 2 + 25);
  EXPECT_EQ(m.max_magic_points, (4 * 12) / 7 + (100 + 42) / 4 - 25 + 4 + 25);
  // The record is refilled in place, so m still refers to it and the amulet is gone.
  fresh_member(0, RACE_HUMAN, CLASS_MAGE);
  m.values[skill_value_entry(SKILL_TOUGHNESS)] = 100;
  m.values[skill_value_entry(SKILL_MAGIC)] = 100;
  wear(m, WORN_LEFT_RING, "+1 Ring of health");
  wear(m, WORN_ARMOUR, "Robe of health");
  m.status[STATUS_ANESTHESIA] = 1;
  m.status[STATUS_HALLUCINATION] = 1;
  recompute_max_hp_mp(0);
  // The items add before the states multiply: 60 + 15 + 10 = 85, then 106 after the factor 1.25 is
  // cut, then 212. Multiplying first would leave the items' 25 points unscaled.
  EXPECT_EQ(m.max_hit_points, (int)((hp + 15 + 10) * 1.25) * 2);
  wear(m, WORN_HELMET, "Destrilor's crown");
  m.worn[WORN_CLOAK] = make_item("The Azure Cloak", "Strange cloak", 0);  // shown name decides
  recompute_max_hp_mp(0);
  EXPECT_GE(m.max_magic_points, mp + 25);
  // The bounds run from 42 to 66, so one bonus of 25 fits and two do not.
  EXPECT_LT(m.max_magic_points, mp + 50);
  (void)copy;
}

TEST_F(CharacterTest, RescaleKeepsProportionAndGuardsZeroMaxima) {
  Character &m = fresh_member(0);
  m.values[skill_value_entry(SKILL_TOUGHNESS)] = 100;
  recompute_max_hp_mp(0);  // 62 hit points, 1 magic point
  m.hit_points = 31;
  m.magic_points = 1;
  m.level = 11;  // +40 hit points
  // The function called next takes no argument and works on the current character, so the index
  // has to be set first.
  current_character = 0;
  rescale_hit_points_and_mana();
  EXPECT_EQ(m.max_hit_points, 102);
  // The old ratio of 31 to 62 is one half, and half of 102 is 51. The old maximum has to be read
  // before it is recomputed, or the ratio is lost.
  EXPECT_EQ(m.hit_points, 51);
  // Maxima of 0 keep the ratio 1: the member starts full.
  m.max_hit_points = 0;
  m.hit_points = 0;
  m.max_magic_points = 0;
  m.magic_points = 0;
  m.rescale_hp_mp();
  EXPECT_EQ(m.hit_points, m.max_hit_points);
  EXPECT_EQ(m.magic_points, m.max_magic_points);
  // Points above a lower new maximum are cut.
  m.hit_points = 500;
  m.rescale_hp_mp();
  EXPECT_EQ(m.hit_points, m.max_hit_points);
}

TEST_F(CharacterTest, UnarmedMeleeAndStates) {
  Character &m = fresh_member(0);
  m.attributes[ATTR_STRENGTH] = 12;
  m.attributes[ATTR_DEXTERITY] = 9;
  // Strength and Dexterity each count a third: 12 / 3 + 9 / 3 = 7. The accuracy is below 100 here
  // and adds nothing.
  EXPECT_EQ(melee_damage_range(0, -1), 4 + 3);
  m.values[skill_value_entry(SKILL_MARTIAL_ARTS)] = 100;  // 100 + 36 > 100
  EXPECT_EQ(melee_damage_range(0, -1), 7 + 136 / 5);
  m.status[STATUS_GIANT_STRENGTH] = 1;
  // The base is now 7 + 136 / 5 = 34. The factor gives 38.08, cut to 38.
  EXPECT_EQ(melee_damage_range(0, -1), (int)(34 * 1.12));
  m.status[STATUS_RAGE] = 1;
  // The cut comes after both factors, 76.16 to 76. The states multiply each other and do not add.
  EXPECT_EQ(melee_damage_range(0, -1), (int)(34 * 1.12 * 2));
  // Both states are cleared so that the items below are measured without the factors.
  m.status[STATUS_GIANT_STRENGTH] = m.status[STATUS_RAGE] = 0;
  wear(m, WORN_NECK, "+1 Amulet of damage");
  wear(m, WORN_LEFT_RING, "The Rakaring");
  EXPECT_EQ(melee_damage_range(0, -1), 7 + 161 / 5 + 7 + 20);  // the Rakaring adds 25 accuracy
  Character &monk = fresh_member(1, RACE_HUMAN, CLASS_MONK);
  monk.level = 3;
  // A Monk gets 4 more for each level, 12 at level 3, on top of 10 / 3 from each attribute.
  EXPECT_EQ(melee_damage_range(1, -1), 3 + 3 + 12);
  Character &weak = fresh_member(2);
  for (int &a : weak.attributes) a = 1;
  // A third of 1 is 0 for both attributes, and the result is raised to 1, so a blow never has an
  // empty range.
  EXPECT_EQ(melee_damage_range(2, -1), 1);
}

TEST_F(CharacterTest, ArmourAndDefenceWithoutEquipment) {
  Character &m = fresh_member(0);
  m.attributes[ATTR_DEXTERITY] = 14;
  EXPECT_EQ(armour_class_bonus(0), 0);
  // Dexterity counts a third, 14 / 3 = 4.
  EXPECT_EQ(defence_bonus(0), 4);
  m.status[STATUS_HOLY_SHIELD] = 1;
  m.status[STATUS_MAGIC_ARMOUR] = 1;
  // The two states add to the armour class, and the defence bonus is worked out apart from them.
  EXPECT_EQ(armour_class_bonus(0), 13);
  m.combat_tactic = 5;
  m.status[STATUS_ANESTHESIA] = 1;
  m.status[SPELL_GREAT_ANESTHESIA] = 1;
  // The tactic's 5 is added unchanged, while the two anesthesia states together take 15, which
  // leaves -6. Negative results are ordinary and are not cut to 0.
  EXPECT_EQ(defence_bonus(0), 4 + 5 - 5 - 10);
  m.values[skill_value_entry(SKILL_DODGE)] = 100;  // 100 + 49 -> +9
  EXPECT_EQ(defence_bonus(0), -6 + 9);
  Character &golem = fresh_member(1, RACE_GOLEM);
  golem.attributes[ATTR_DEXTERITY] = 3;
  // A Dexterity of 3 gives 1, and the Golem's own 30 is taken off.
  EXPECT_EQ(defence_bonus(1), 1 - 30);
  // The fixture fills record 8 as well, but these functions accept members 0 to 7 and answer -1
  // for the next index.
  EXPECT_EQ(armour_class_bonus(8), -1);
  EXPECT_EQ(defence_bonus(8), -1);
  EXPECT_EQ(m.ranged_damage_range(0), -1);  // nothing to throw
  // A slot number far beyond the record is answered with -1, like an empty slot.
  EXPECT_EQ(m.ranged_damage_range(4123), -1);
}

}  // namespace
