// Effective attributes and skills with their item, state and tactic terms.
#include <gtest/gtest.h>

#include "character_fixture.h"
#include "characters/skills.h"
#include "spells/spell_table.h"

namespace {

using test::CharacterTest;
using test::fresh_member;
using test::wear;

// A member whose attribute terms are all 0, so a skill is its base value.
Character &bare_member(int index = 0) {
  // fresh_member resets the slot first; clearing the attributes before it would be undone, since a
  // fresh member has 10 in each.
  Character &c = fresh_member(index);
  for (int &a : c.attributes) a = 0;
  return c;
}

TEST_F(CharacterTest, EffectiveAttributesFromItemsAndStates) {
  struct Case {
    int slot;
    const char *name;
    int strength, constitution, charisma, willpower;
  };
  // A fresh member has 10 in each attribute, so a row reads as 10 plus the item's bonus. The plain
  // Ring of strength gives 1 and the +2 ring 1 + 2, hence 11 and 13.
  const Case cases[] = {
      {WORN_RIGHT_RING, "Ring of strength", 11, 10, 10, 10},
      {WORN_RIGHT_RING, "+2 Ring of strength", 13, 10, 10, 10},
      {WORN_NECK, "Amulet of giants", 12, 12, 10, 10},
      {WORN_LEFT_RING, "Ring of heavens", 11, 11, 11, 11},
      {WORN_HELMET, "Helmet of strength", 11, 10, 10, 10},
      {WORN_NECK, "Amulet of Choujin", 12, 12, 12, 12},
      {WORN_HELMET, "Destrilor's crown", 11, 11, 11, 11},
      {WORN_RIGHT_HAND, "The Restless Sword", 13, 10, 10, 10},
      {WORN_ARMOUR, "The Heavenly Plate", 10, 10, 20, 10},
      {WORN_NECK, "Amulet of the evil gods", 10, 10, 1, 10},
  };
  for (const Case &c : cases) {
    // The member is made anew for each row; otherwise items left in other slots would add to the
    // next row's sums.
    Character &m = fresh_member(0);
    wear(m, c.slot, c.name);
    EXPECT_EQ(m.effective_strength(), c.strength) << c.name;
    EXPECT_EQ(m.effective_constitution(), c.constitution) << c.name;
    EXPECT_EQ(m.effective_charisma(), c.charisma) << c.name;
    EXPECT_EQ(m.effective_willpower(), c.willpower) << c.name;
  }
  // Disease halves six attributes with truncation, never Willpower or Learning.
  Character &sick = fresh_member(0);
  // An odd value shows the truncation: 13 / 2 gives 6.
  sick.attributes[ATTR_STRENGTH] = 13;
  sick.status[STATUS_DISEASED] = 1;
  EXPECT_EQ(sick.effective_strength(), 6);
  EXPECT_EQ(sick.effective_wisdom(), 5);
  EXPECT_EQ(sick.effective_willpower(), 10);
  EXPECT_EQ(sick.effective_learning(), 10);
  sick.status[STATUS_DISEASED] = 2;  // only exactly 1 counts
  EXPECT_EQ(sick.effective_strength(), 13);
  // The shown name decides for gear: an unidentified helmet gives nothing.
  Character &m = fresh_member(0);
  // make_item takes the true name first and the shown name second, so this helmet is worn but
  // still looks like a plain one.
  m.worn[WORN_HELMET] = make_item("Helmet of strength", "Helmet", 0);
  EXPECT_EQ(m.effective_strength(), 10);
  // The helmet stays on, so the 1 gained here is the ring's.
  m.worn[WORN_RIGHT_RING] = make_item("Ring of strength", "Strange ring", 0);
  EXPECT_EQ(m.effective_strength(), 11);  // jewellery by its true name
}

TEST_F(CharacterTest, SkillTermsByAttribute) {
  // Attributes 10 scale to 35: every term is 35 but Throwing (2 (35 + 35)) / 4 = 35 as well.
  Character &m = fresh_member(0);
  // An attribute is scaled by 3.5 and truncated: 12 gives 42, 9 gives 31 from 31.5, and 7 gives 24
  // from 24.5. Setting three attributes apart from the rest shows which of them a skill's term
  // uses.
  m.attributes[ATTR_STRENGTH] = 12;   // 42
  m.attributes[ATTR_DEXTERITY] = 9;   // 31
  m.attributes[ATTR_WISDOM] = 7;      // 24
  struct Case {
    int32_t skill;
    int expected;
  };
  // The sums are written out as integer divisions to show the weights. Sword counts Strength twice
  // and Dexterity once, (84 + 31) / 3 = 38, while Bow turns that round, (42 + 62) / 3 = 34. The
  // last row is an unknown id, which comes back as its own value.
  const Case cases[] = {
      {SKILL_SWORD, (84 + 31) / 3},     {SKILL_BOW, (42 + 62) / 3},
      {SKILL_MARTIAL_ARTS, (42 + 31) / 2}, {SKILL_DAGGER, (42 + 31) / 2},
      {SKILL_THROWING, (2 * 73) / 4},   {SKILL_SHIELD, 31},
      {SKILL_KICKING, 42},              {SKILL_TOUGHNESS, 35},
      {SKILL_TRADING, 35},              {SKILL_HUNTING, (35 + 31) / 2},
      {SKILL_MUSIC, (24 + 35) / 2},     {SKILL_PRAYER, 24},
      {SKILL_MAGIC, 35},                {SKILL_BLACKSMITH, (42 + 31) / 2},
      {SKILL_SWIMMING, 31},             {SKILL_SCRIBING, 35},
      {777, 777},
  };
  for (const Case &c : cases) EXPECT_EQ(m.get_skill(c.skill), c.expected) << c.skill;
  m.values[skill_value_entry(SKILL_TRADING)] = 50.9;  // bases are truncated
  // 50 from the base and 35 from the attributes; a rounded base would give 86.
  EXPECT_EQ(m.get_skill(SKILL_TRADING), 85);
  // Reading skills must leave the stored attribute alone.
  EXPECT_EQ(m.attributes[ATTR_STRENGTH], 12);
}

TEST_F(CharacterTest, TacticStep) {
  Character &m = bare_member();
  m.values[skill_value_entry(SKILL_SWORD)] = 130;
  m.combat_tactic = 12;
  // A tactic point costs 3 skill, and the tactic is lowered until the skill stays above 100. From
  // 130, 12 points would leave 94 and 10 exactly 100, so 9 remain: 130 - 27 = 103.
  EXPECT_EQ(m.get_skill(SKILL_SWORD), 103);
  // get_skill writes the lowered tactic back to the member, so the order of the calls matters
  // throughout this test.
  EXPECT_EQ(m.combat_tactic, 9);
  m.status[SPELL_HEROISM] = 1;
  // Heroism adds 50 before the step, and the tactic is still the 9 left by the first call: 180 -
  // 27 = 153.
  EXPECT_EQ(m.get_skill(SKILL_SWORD), 153);
  m.status[SPELL_HEROISM] = 0;
  m.combat_tactic = -5;  // aggressive raises the skill
  // A negative tactic turns the cost into a gain: 130 + 15.
  EXPECT_EQ(m.get_skill(SKILL_SWORD), 145);
  // Any weapon skill at 100 or less clears the tactic, whichever is in use.
  m.combat_tactic = 4;
  m.values[skill_value_entry(SKILL_AXE)] = 100;
  // The Sword skill is still 130, yet asking for Axe at 100 is enough to clear the tactic.
  EXPECT_EQ(m.get_skill(SKILL_AXE), 100);
  EXPECT_EQ(m.combat_tactic, 0);
  // Bless adds before the step; Dagger takes no Bless.
  m.status[SPELL_BLESS] = 1;
  m.values[skill_value_entry(SKILL_AXE)] = 95;
  m.combat_tactic = 2;
  // 95 and 10 from Bless make 105. Two points would leave 99, so the tactic drops to 1 and the
  // skill to 102.
  EXPECT_EQ(m.get_skill(SKILL_AXE), 102);
  EXPECT_EQ(m.combat_tactic, 1);
  m.values[skill_value_entry(SKILL_DAGGER)] = 95;
  m.combat_tactic = 2;
  // With Bless the dagger would reach 105 and keep a point of tactic; at a plain 95 the tactic is
  // cleared.
  EXPECT_EQ(m.get_skill(SKILL_DAGGER), 95);
  EXPECT_EQ(m.combat_tactic, 0);
}

TEST_F(CharacterTest, MagicAndPrayerBonuses) {
  Character &m = bare_member();
  m.values[skill_value_entry(SKILL_MAGIC)] = 250;
  m.status[SPELL_ANTI_MAGIC] = 1;
  EXPECT_EQ(m.get_skill(SKILL_MAGIC), 225);
  m.values[skill_value_entry(SKILL_MAGIC)] = 255;
  // The skill is divided by 10 before it is multiplied by 9, so 255 and 250 both give 25 * 9 =
  // 225. Multiplying first would give 229 for 255.
  EXPECT_EQ(m.get_skill(SKILL_MAGIC), 225);
  m.status[SPELL_ANTI_MAGIC] = 0;
  m.values[skill_value_entry(SKILL_MAGIC)] = 100;
  m.status[STATUS_MAGIC_15] = 1;
  m.status[STATUS_MAGIC_75] = 1;
  EXPECT_EQ(m.get_skill(SKILL_MAGIC), 175);  // only the highest raise counts
  wear(m, WORN_NECK, "The Eternal Pendant");
  // The pendant's 300 comes on top of the 175 from the raise, as items and states are separate
  // terms.
  EXPECT_EQ(m.get_skill(SKILL_MAGIC), 475);
  m.values[skill_value_entry(SKILL_PRAYER)] = 100;
  m.status[STATUS_PRAYER_35] = 1;
  wear(m, WORN_CLOAK, "The Cleric's Cloak");
  // 100 from the base, 35 from the state and 15 from the cloak.
  EXPECT_EQ(m.get_skill(SKILL_PRAYER), 150);
  wear(m, WORN_HELMET, "Cap of merchants");
  // Charisma never falls below 1, so its term is (0 + 3) / 2.
  EXPECT_EQ(m.get_skill(SKILL_TRADING), 35 + 1);
}

TEST_F(CharacterTest, PenaltiesMultiplyAndTruncate) {
  Character &m = bare_member();
  m.values[skill_value_entry(SKILL_STEALTH)] = 200;
  // The amulet, the two rings and the weakened state each take four tenths away, and two rings of
  // the same name count twice.
  wear(m, WORN_NECK, "Amulet of enfeeblement");
  wear(m, WORN_RIGHT_RING, "Ring of enfeeblement");
  wear(m, WORN_LEFT_RING, "Ring of enfeeblement");
  m.status[STATUS_WEAKENED] = 1;
  // 200 -> 120 -> 72 -> 42 -> 24
  EXPECT_EQ(m.get_skill(SKILL_STEALTH), 24);
  // An unknown id is its own value, then the penalties.
  EXPECT_EQ(m.get_skill(1000), 6 * (6 * (6 * (6 * (1000 / 10) / 10) / 10) / 10));
}

TEST_F(CharacterTest, JewelleryBonuses) {
  Character &m = bare_member();
  wear(m, WORN_RIGHT_RING, "+1 Ring of accuracy");
  wear(m, WORN_LEFT_RING, "The Rakaring");
  // Bonuses from both ring slots are added together, and the bare member's Mace skill below
  // consists of nothing else.
  EXPECT_EQ(accuracy_bonus(0), 10 + 25);
  EXPECT_EQ(m.get_skill(SKILL_MACE), 35);
  EXPECT_EQ(m.get_skill(SKILL_BOW), 0);  // no bow wielded: no accuracy
  // A second member is used so that the rings worn by the first have no part in these sums.
  Character &s = bare_member(1);
  wear(s, WORN_NECK, "+2 Amulet of searching");
  wear(s, WORN_RIGHT_RING, "Ring of precision");
  EXPECT_EQ(s.get_skill(SKILL_DETECTING), 20);
  // Precision reaches the Crossbow skill although this test puts no crossbow in hand, whereas
  // accuracy gave Bow nothing.
  EXPECT_EQ(s.get_skill(SKILL_CROSSBOW), 10);
}

TEST_F(CharacterTest, AptitudesAndRaises) {
  EXPECT_EQ(class_skill_aptitude(SKILL_DODGE, CLASS_MONK), 6);
  EXPECT_EQ(class_skill_aptitude(SKILL_MAGIC, CLASS_MAGE), 5);
  EXPECT_EQ(class_skill_aptitude(SKILL_TRADING, CLASS_MERCHANT), 5);
  EXPECT_EQ(class_skill_aptitude(SKILL_MUSIC, CLASS_BARD), 5);
  // Class 9 is one past the last, and it gets the lowest aptitude of this test, 1, as does an id
  // that is no skill.
  EXPECT_EQ(class_skill_aptitude(SKILL_SWORD, 9), 1);
  EXPECT_EQ(class_skill_aptitude(4, CLASS_FIGHTER), 1);  // bonus_mp is no skill
  // raise_skill is given no member; it changes the current one.
  current_character = 1;
  raise_skill(SKILL_LOCKPICKS, 2.5);
  raise_skill(4, 10);  // not a skill: nothing changes
  // The entry is given as a number and not through skill_value_entry, so the place of Lockpicks in
  // values is pinned as well.
  EXPECT_DOUBLE_EQ(characters[1].values[22], 2.5);
  EXPECT_DOUBLE_EQ(characters[1].values[26], 0.0);
}

TEST_F(CharacterTest, BestWeaponClassAndBestMember) {
  Character &m = bare_member();
  struct Case {
    int32_t skill;
    double value;
    int expected;
  };
  m.values[skill_value_entry(SKILL_SWORD)] = 50;
  m.values[skill_value_entry(SKILL_AXE)] = 50;
  EXPECT_EQ(m.best_weapon_class(), 0);  // ties keep the earlier
  const Case cases[] = {{SKILL_TWO_HANDED_SWORD, 60, 2}, {SKILL_TWO_HANDED_AXE, 60, 3},
                        {SKILL_POLEARM, 61, 9},          {SKILL_CROSSBOW, 62, 6},
                        {SKILL_MACE, 70, 4}};
  // The bases are not cleared between rows, so each new one has to win against those before it. At
  // an equal 60 the two-handed axe is still chosen over the two-handed sword, unlike the tie of
  // sword and axe above.
  for (const Case &c : cases) {
    m.values[skill_value_entry(c.skill)] = c.value;
    EXPECT_EQ(m.best_weapon_class(), c.expected) << c.skill;
  }
  // With the attributes at 0 nothing lifts the skill, so all eight members are far below zero and
  // there is no best one.
  for (int i = 0; i < 8; i++) bare_member(i).values[skill_value_entry(SKILL_HUNTING)] = -200;
  EXPECT_EQ(best_party_member_at_skill(SKILL_HUNTING), -1);
  characters[3].values[skill_value_entry(SKILL_HUNTING)] = 40;
  characters[5].values[skill_value_entry(SKILL_HUNTING)] = 40;
  // Members 3 and 5 tie at 40 and the lower index wins.
  EXPECT_EQ(best_party_member_at_skill(SKILL_HUNTING), 3);
  // An empty slot of a one-character game never wins.
  std::strcpy(characters[3].name, "#NOTHING");
  EXPECT_EQ(best_party_member_at_skill(SKILL_HUNTING), 5);
}

}  // namespace
