// The skill a character casts a spell with.
#include <gtest/gtest.h>

#include <cstring>

#include "base/game.h"
#include "characters/character.h"
#include "characters/skills.h"
#include "magic/casting_skill.h"
#include "spells/spell_table.h"
#include "support/headless.h"

namespace {

TEST(SpellCastingSkill, FollowsTheSchool) {
  test::headless();
  game.init_spell_table();
  // Zeroed as a whole, so that the two skills set below are the only values that differ from
  // nothing.
  static Character c;
  std::memset(&c, 0, sizeof c);
  c.values[skill_value_entry(SKILL_MAGIC)] = 150;
  c.values[skill_value_entry(SKILL_PRAYER)] = 40;
  int magic = c.get_skill(SKILL_MAGIC), prayer = c.get_skill(SKILL_PRAYER);
  // With equal skills the checks below could not tell which of the two a spell had used.
  ASSERT_NE(magic, prayer);

  EXPECT_EQ(spell_casting_skill(c, find_spell_index(SPELL_HEAL_MINOR_WOUNDS)), prayer);
  EXPECT_EQ(spell_casting_skill(c, find_spell_index(SPELL_FIRE_DART)), magic);
  EXPECT_EQ(spell_casting_skill(c, -1), 0);
  EXPECT_EQ(spell_casting_skill(c, 135), 0);
  // An unknown school casts at 0.
  int position = find_spell_index(SPELL_FIRE_DART);
  // The table is shared by the whole program, so it is built again at the end of the test.
  spell_table[position].school = -1;
  EXPECT_EQ(spell_casting_skill(c, position), 0);
  game.init_spell_table();
}

}  // namespace
