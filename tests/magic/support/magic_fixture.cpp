/*
 * Writes exact skills and spells straight into the party's records and queues the random draws
 * that the rules under test will consume.
 */
#include "magic/support/magic_fixture.h"

#include <vector>

#include "base/utilities.h"
#include "characters/character.h"
#include "characters/skills.h"
#include "magic/magic_state.h"
#include "spells/spell_table.h"

namespace magic_test {

void set_casting_skills(int member, int magic, int prayer) {
  Character &c = characters[member];
  c.attributes[ATTR_INTELLIGENCE] = 0;
  c.attributes[ATTR_WISDOM] = 0;
  c.values[skill_value_entry(SKILL_MAGIC)] = magic;
  // With both attributes at zero, get_skill should return the stored values unchanged; the checks
  // below report any other bonus.
  c.values[skill_value_entry(SKILL_PRAYER)] = prayer;
  EXPECT_EQ(c.get_skill(SKILL_MAGIC), magic);
  EXPECT_EQ(c.get_skill(SKILL_PRAYER), prayer);
}

void know_spells(int member, std::initializer_list<int> spell_ids) {
  for (int id : spell_ids) characters[member].learn_spell(id);
}

int position_of(int spell_id) {
  int position = find_spell_index(spell_id);
  EXPECT_GE(position, 0) << "spell " << spell_id;
  return position;
}

void feed(const std::vector<int> &draws) {
  // The generator reads the list as it goes: it is kept here meanwhile.
  static std::vector<int> kept;
  // Replaces the earlier list, so its pointer is stale until feed_random gets the new one.
  kept = draws;
  feed_random(kept.data(), static_cast<int>(kept.size()));
}

void feed(std::initializer_list<int> draws) { feed(std::vector<int>(draws)); }

}  // namespace magic_test
