// The race table, built once at start-up from the rows below: a rule table,
// which the reset of the game's state leaves.
#include "characters/races.h"

#include <cstring>

#include "base/game.h"
#include "base/utilities.h"

namespace {

// The index into race_names is the race number, and the columns of the modifier and resistance
// rows follow the same order.
struct RaceName {
  const char *name;
  const char *adjective;
};

const RaceName race_names[9] = {
    {"Human", "Human"},       {"Dwarf", "Dwarven"},     {"Elf", "Elven"},
    {"Golem", "Golem"},       {"Halfling", "Halfling"}, {"Fairy", "Fairy"},
    {"Lizardman", "Lizardman"}, {"Orc", "Orcish"},      {"Troll", "Troll"},
};

// One skill across the nine races. Rows are matched to skills by id, so their order is free and
// differs from that of skill_infos.
struct ModifierRow {
  int32_t skill;
  int32_t by_race[9];  // Human Dwarf Elf Golem Halfling Fairy Lizardman Orc Troll
};

const ModifierRow modifier_rows[skill_count] = {
    {SKILL_SWORD, {10, 2, 10, 25, 10, 10, 20, 23, 35}},
    {SKILL_AXE, {8, 30, 3, 30, 5, -5, 22, 24, 35}},
    {SKILL_TWO_HANDED_SWORD, {5, 2, 0, 45, -40, -15, 18, 18, 40}},
    {SKILL_TWO_HANDED_AXE, {5, 30, 0, 45, -40, -15, 17, 17, 40}},
    {SKILL_MACE, {10, 4, 10, 45, -5, -5, 21, 22, 40}},
    {SKILL_BOW, {7, 0, 20, -80, 25, 20, 0, 0, -6}},
    {SKILL_CROSSBOW, {7, 30, 20, -80, 25, 20, 17, 11, -6}},
    {SKILL_STAFF, {5, 0, 0, -80, 0, -10, 20, 20, 10}},
    {SKILL_POLEARM, {10, 0, 10, 40, -15, 0, 20, 20, 35}},
    {SKILL_MARTIAL_ARTS, {10, -10, 5, -80, -1, -15, 20, 21, 10}},
    {SKILL_TOUGHNESS, {10, 20, 8, 50, 0, 0, 17, 11, 30}},
    {SKILL_TRADING, {10, -5, 0, -80, 0, 0, 0, 0, -40}},
    {SKILL_STEALING, {0, -10, 10, -80, 20, 20, 15, 15, -40}},
    {SKILL_SHIELD, {10, 10, 10, -20, 10, 5, 10, 10, -10}},
    {SKILL_KICKING, {10, 10, -10, 50, -20, -10, 10, 5, 40}},
    {SKILL_HUNTING, {10, 5, -5, -50, 0, -10, 40, 40, 40}},
    {SKILL_DETECTING, {0, -15, 10, -80, -5, 30, 20, 20, -30}},
    {SKILL_MAGIC, {10, 0, 15, -100, 0, 20, 0, 0, -20}},
    {SKILL_PRAYER, {10, 0, 15, -100, 0, 20, 0, 0, -20}},
    {SKILL_THROWING, {10, 10, 5, -10, 0, 0, 0, 5, 15}},
    {SKILL_LOCKPICKS, {0, -20, 5, -50, 35, 15, 10, 5, -20}},
    {SKILL_BLACKSMITH, {-30, 30, -20, -100, -70, -70, -70, -5, -10}},
    {SKILL_SWIMMING, {20, -20, 15, -200, 25, 25, 35, 30, 30}},
    {SKILL_DAGGER, {10, -10, 8, -15, 25, 20, 15, 15, 15}},
    {SKILL_DODGE, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {SKILL_ALCHEMY, {35, 10, 20, -80, 5, 20, 15, -5, -10}},
    {SKILL_SCRIBING, {30, -10, 25, -80, 5, 20, 25, -5, -10}},
    {SKILL_MUSIC, {0, -15, 0, -100, 5, 5, 25, -10, -15}},
    {SKILL_TWO_WEAPON, {10, 0, 15, 0, 20, 0, 10, 10, 0}},
    {SKILL_STEALTH, {10, -10, 20, -100, 30, 5, 15, -15, -25}},
};

// Percent by damage type: fire, cold, magic, shock, poison.
const int32_t resistance_rows[5][9] = {
    {5, 15, 5, 0, 10, 0, 35, 10, 10},
    {0, 5, 5, 0, 5, 0, 35, 10, 5},
    {5, 0, 0, 0, 30, 0, 35, 0, 10},
    {0, 5, 5, 0, 10, 0, 35, 10, 15},
    {0, 15, 40, 100, 25, 10, 50, 15, 20},
};

// Linear search for an id's index in skill_infos, which is also its index in
// RaceRecord::skill_modifiers. An unlisted id gives -1, so callers test the result before
// indexing.
int skill_position(int32_t skill_id) {
  for (int i = 0; i < skill_count; i++)
    if (skill_infos[i].id == skill_id) return i;
  return -1;
}

}  // namespace

// Turns the tables round: the rows above run by skill or harm, while race_table is filled race by
// race. Race 1, the Dwarf, takes column 1 of each row: 30 for the axe and 15 against fire. The
// queries below read only race_table, so this has to run before them.
void Game::init_races() {
  // Clearing first leaves 0 as the modifier of a skill that has no row.
  std::memset(race_table, 0, sizeof race_table);
  for (int r = 0; r < 9; r++) {
    RaceRecord &race = race_table[r];
    copy_text(race.name, race_names[r].name);
    copy_text(race.adjective, race_names[r].adjective);
    for (const ModifierRow &row : modifier_rows) {
      int position = skill_position(row.skill);
      // A row whose id is not in skill_infos is passed over; -1 would write before the array.
      if (position >= 0) race.skill_modifiers[position] = row.by_race[r];
    }
    for (int kind = 0; kind < 5; kind++) race.resistances[kind] = resistance_rows[kind][r];
  }
}

// Race 2 with SKILL_BOW gives 20, the Elf's column of the bow row. A race outside 0 to 8 also
// gives 0, so 0 does not tell a bad argument from a neutral modifier.
int race_skill_modifier(int race, int32_t skill_id) {
  int position = skill_position(skill_id);
  if (race < 0 || race >= 9 || position < 0) return 0;
  return race_table[race].skill_modifiers[position];
}

int race_resistance(int race, int harm_kind) {
  if (race < 0 || race >= 9 || harm_kind < 0 || harm_kind >= 5) return 0;
  return race_table[race].resistances[harm_kind];
}

// The pointer leads into race_table and is no copy, so a caller must not free it, and its text is
// rewritten when init_races runs again.
const char *race_adjective(int race) {
  if (race < 0 || race >= 9) return "";
  return race_table[race].adjective;
}
