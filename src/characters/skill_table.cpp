// The skill identifiers with their shown names and categories, and the class
// aptitudes that set how fast each skill grows.
#include "characters/character.h"
#include "characters/skills.h"

// The order here matters beyond display: a skill's position is its index in each race's
// skill_modifiers. Both are filled and read through that position, so rows can move as long as
// init_races fills race_table from the same order.
const SkillInfo skill_infos[skill_count] = {
    {SKILL_SWORD, "Sword", SKILL_COMBAT},
    {SKILL_AXE, "Axe", SKILL_COMBAT},
    {SKILL_TWO_HANDED_SWORD, "2-h sword", SKILL_COMBAT},
    {SKILL_TWO_HANDED_AXE, "2-h axe", SKILL_COMBAT},
    {SKILL_MACE, "Mace & club", SKILL_COMBAT},
    {SKILL_BOW, "Bow", SKILL_COMBAT},
    {SKILL_CROSSBOW, "Crossbow", SKILL_COMBAT},
    {SKILL_STAFF, "Staff", SKILL_COMBAT},
    {SKILL_POLEARM, "Polearm", SKILL_COMBAT},
    {SKILL_MARTIAL_ARTS, "Martial arts", SKILL_COMBAT},
    {SKILL_DAGGER, "Dagger & knife", SKILL_COMBAT},
    {SKILL_THROWING, "Throwing", SKILL_COMBAT},
    {SKILL_SHIELD, "Shield", SKILL_COMBAT},
    {SKILL_TWO_WEAPON, "Two weapon combat", SKILL_COMBAT},
    {SKILL_DODGE, "Dodge", SKILL_MISC},
    {SKILL_KICKING, "Kicking", SKILL_MISC},
    {SKILL_TOUGHNESS, "Toughness", SKILL_MISC},
    {SKILL_TRADING, "Trading", SKILL_MISC},
    {SKILL_STEALING, "Stealing", SKILL_MISC},
    {SKILL_HUNTING, "Hunting", SKILL_MISC},
    {SKILL_DETECTING, "Detecting", SKILL_MISC},
    {SKILL_LOCKPICKS, "Lockpicks", SKILL_MISC},
    {SKILL_SWIMMING, "Swimming", SKILL_MISC},
    {SKILL_BLACKSMITH, "Blacksmith", SKILL_MISC},
    {SKILL_MUSIC, "Music", SKILL_MISC},
    {SKILL_STEALTH, "Stealth", SKILL_MISC},
    {SKILL_MAGIC, "Magic", SKILL_SPELL},
    {SKILL_PRAYER, "Prayer", SKILL_SPELL},
    {SKILL_ALCHEMY, "Alchemy", SKILL_SPELL},
    {SKILL_SCRIBING, "Scribing", SKILL_SPELL},
};

namespace {

// Aptitude by skill, columns Fighter Mage Priest Thief Bard Ranger Barbarian Monk Merchant.
struct AptitudeRow {
  // Rows are found by this id, so their order does not matter.
  int32_t skill;
  // Values run from 1 to 6; a spent level-up point adds this much to the skill.
  int8_t by_class[9];
};

const AptitudeRow aptitude_rows[skill_count] = {
    {SKILL_SWORD, {5, 1, 1, 4, 3, 3, 4, 2, 4}},
    {SKILL_AXE, {5, 1, 1, 3, 3, 3, 4, 2, 4}},
    {SKILL_TWO_HANDED_SWORD, {4, 1, 1, 3, 2, 3, 5, 1, 3}},
    {SKILL_TWO_HANDED_AXE, {4, 1, 1, 3, 2, 3, 5, 1, 3}},
    {SKILL_MACE, {5, 1, 2, 3, 3, 3, 5, 2, 3}},
    {SKILL_BOW, {5, 1, 1, 4, 3, 3, 2, 2, 4}},
    {SKILL_CROSSBOW, {5, 1, 1, 4, 3, 3, 2, 2, 4}},
    {SKILL_STAFF, {5, 2, 1, 4, 3, 3, 3, 2, 4}},
    {SKILL_POLEARM, {5, 1, 1, 3, 3, 3, 5, 2, 3}},
    {SKILL_MARTIAL_ARTS, {2, 1, 1, 3, 3, 3, 1, 5, 2}},
    {SKILL_DAGGER, {5, 1, 1, 4, 3, 3, 4, 2, 4}},
    {SKILL_THROWING, {5, 1, 1, 4, 3, 3, 4, 2, 3}},
    {SKILL_SHIELD, {4, 1, 1, 4, 3, 3, 2, 1, 3}},
    {SKILL_TWO_WEAPON, {5, 1, 1, 2, 2, 5, 3, 1, 3}},
    {SKILL_DODGE, {3, 2, 2, 5, 2, 2, 1, 6, 3}},
    {SKILL_KICKING, {4, 1, 1, 2, 2, 2, 5, 2, 2}},
    {SKILL_TOUGHNESS, {4, 1, 1, 3, 2, 2, 5, 3, 2}},
    {SKILL_TRADING, {2, 3, 3, 2, 4, 3, 1, 4, 5}},
    {SKILL_STEALING, {1, 1, 1, 5, 2, 1, 1, 1, 2}},
    {SKILL_HUNTING, {3, 2, 2, 4, 3, 5, 4, 4, 2}},
    {SKILL_DETECTING, {2, 2, 2, 5, 3, 5, 1, 4, 2}},
    {SKILL_LOCKPICKS, {3, 2, 2, 5, 3, 3, 2, 3, 2}},
    {SKILL_SWIMMING, {2, 2, 2, 4, 2, 5, 2, 3, 3}},
    {SKILL_BLACKSMITH, {2, 1, 2, 4, 2, 3, 2, 2, 3}},
    {SKILL_MUSIC, {1, 1, 1, 1, 5, 1, 1, 1, 2}},
    {SKILL_STEALTH, {2, 1, 1, 5, 2, 2, 1, 5, 2}},
    {SKILL_MAGIC, {1, 5, 1, 1, 3, 1, 1, 1, 1}},
    {SKILL_PRAYER, {1, 1, 5, 1, 1, 2, 1, 4, 1}},
    {SKILL_ALCHEMY, {1, 5, 3, 1, 2, 1, 1, 1, 1}},
    {SKILL_SCRIBING, {1, 5, 5, 1, 2, 2, 1, 3, 1}},
};

}  // namespace

// Maps a skill id to its index in Character::values. Ids from 3000 up go to entries 0 to 8, 10 to
// 19 and 21, and the ids 0 to 16 go to 22 to 38; entries 9 and 20 are never returned. Anything
// else gives -1, which must not be used as an index. Changing a mapping moves where a character's
// existing number is looked for.
int skill_value_entry(int32_t skill_id) {
  if (skill_id >= 3000 && skill_id <= 3008) return skill_id - 3000;
  if (skill_id == 3010) return 10;
  if (skill_id == 3020) return 11;
  if (skill_id == 3021) return 12;
  // This run follows the three single ids above: 3011 gives 13 and 3017 gives 19.
  if (skill_id >= 3011 && skill_id <= 3017) return skill_id - 3011 + 13;
  if (skill_id == 3022) return 21;
  // Small ids must also be listed in skill_infos, unlike the 3000 range, which is accepted by
  // number alone. A listed id 5 gives 27.
  if (skill_id >= 0 && skill_id <= 16 && find_skill_info(skill_id)) return 22 + skill_id;
  return -1;
}

// Returns a pointer into the constant table, or null for an id that is not listed. Other functions
// here use the null as their test for a valid skill, so it is a normal answer and not an error.
const SkillInfo *find_skill_info(int32_t skill_id) {
  for (const SkillInfo &info : skill_infos)
    if (info.id == skill_id) return &info;
  return nullptr;
}

// An unknown class or skill gets 1, the lowest aptitude in the table, so a raise by the result
// always adds something. Class 7, the Monk, with SKILL_DODGE gives 6.
int class_skill_aptitude(int32_t skill_id, int32_t class_index) {
  if (class_index < 0 || class_index >= 9) return 1;
  for (const AptitudeRow &row : aptitude_rows)
    if (row.skill == skill_id) return row.by_class[class_index];
  return 1;
}

// Works on current_character, so the caller must have chosen the member first; index 8, a record
// beyond the party's eight, is accepted too. The amount is added without an upper limit, and
// fractions stay in the stored value. A bad member or skill leaves all values unchanged, without
// any report.
void raise_skill(int32_t skill_id, double amount) {
  // The id is checked before its entry is computed, since an unlisted id can map to -1 and would
  // write before the array.
  if (current_character < 0 || current_character > 8 || !find_skill_info(skill_id)) return;
  characters[current_character].values[skill_value_entry(skill_id)] += amount;
}
