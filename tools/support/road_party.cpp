/*
 * Holds a fixed party of eight and two lookups for tools that set up characters: a class's row
 * among those open to a race, and the skill behind a weapon class.
 */
#include "support/road_party.h"

#include <allegro.h>

#include <cstdio>

#include "characters/character.h"
#include "characters/classes.h"
#include "characters/skills.h"

namespace tool_support {

const MemberPlan road_party[8] = {
    {RACE_DWARF, CLASS_FIGHTER, "Durin"},   {RACE_HUMAN, CLASS_BARBARIAN, "Brakka"},
    {RACE_ELF, CLASS_RANGER, "Elowen"},     {RACE_HALFLING, CLASS_THIEF, "Pip"},
    {RACE_HUMAN, CLASS_PRIEST, "Aldric"},   {RACE_ELF, CLASS_MAGE, "Ithil"},
    {RACE_HUMAN, CLASS_MERCHANT, "Corvin"}, {RACE_ORC, CLASS_FIGHTER, "Grom"},
};

// The row is the number of earlier classes not barred by a nonzero "No" entry: for class 3 with
// one of classes 0 to 2 barred, it is 2.
int class_row(int race, int class_index) {
  static const char *const race_sections[9] = {"Human", "Dwarf",     "Elf", "Golem", "Halfling",
                                               "Fairy", "Lizardman", "Orc", "Troll"};
  if (race < 0 || race > 8) return 0;
  // Saves the caller's configuration, which the pop below restores.
  push_config_state();
  set_config_file("tamvdat.tmp");
  int row = 0;
  for (int k = 0; k < class_index; ++k) {
    char key[24];
    std::snprintf(key, sizeof key, "No%s", class_name(k));
    if (get_config_int(race_sections[race], key, 0) == 0) ++row;
  }
  pop_config_state();
  return row;
}

int skill_of_weapon_class(int weapon_class) {
  static const int skills[] = {SKILL_SWORD, SKILL_AXE,          SKILL_TWO_HANDED_SWORD, SKILL_TWO_HANDED_AXE,
                               SKILL_MACE,  SKILL_BOW,          SKILL_CROSSBOW,         SKILL_STAFF,
                               SKILL_MARTIAL_ARTS, SKILL_POLEARM, SKILL_DAGGER};
  // The table is indexed by weapon class, 0 to 10; other values count as martial arts.
  if (weapon_class < 0 || weapon_class > 10) return SKILL_MARTIAL_ARTS;
  return skills[weapon_class];
}

}  // namespace tool_support
