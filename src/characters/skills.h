// Skill identifiers, the effective attributes and skills, and the class
// aptitudes that set how fast a skill grows.
#pragma once

#include <cstdint>

struct Character;

// The thirty skill identifiers; each names one entry of Character::values.
enum SkillId : int32_t {
  SKILL_LOCKPICKS = 0,
  SKILL_BLACKSMITH = 2,
  SKILL_SWIMMING = 3,
  SKILL_DAGGER = 6,
  SKILL_DODGE = 8,
  SKILL_ALCHEMY = 10,
  SKILL_SCRIBING = 11,
  SKILL_MUSIC = 13,
  SKILL_TWO_WEAPON = 14,
  SKILL_STEALTH = 16,
  SKILL_SWORD = 3000,
  SKILL_AXE = 3001,
  SKILL_TWO_HANDED_SWORD = 3002,
  SKILL_TWO_HANDED_AXE = 3003,
  SKILL_MACE = 3004,
  SKILL_BOW = 3005,
  SKILL_CROSSBOW = 3006,
  SKILL_STAFF = 3007,
  SKILL_POLEARM = 3008,
  SKILL_MARTIAL_ARTS = 3010,
  SKILL_TOUGHNESS = 3011,
  SKILL_TRADING = 3012,
  SKILL_STEALING = 3013,
  SKILL_SHIELD = 3014,
  SKILL_KICKING = 3015,
  SKILL_HUNTING = 3016,
  SKILL_DETECTING = 3017,
  SKILL_MAGIC = 3020,
  SKILL_PRAYER = 3021,
  SKILL_THROWING = 3022,
};
constexpr int skill_count = 30;

// Category of a skill on the upgrade screen.
enum SkillCategory { SKILL_COMBAT = 0, SKILL_SPELL = 1, SKILL_MISC = 2 };

struct SkillInfo {
  int32_t id;
  const char *name;  // the shown name
  int32_t category;
};
// The thirty skills in the order of the identifier table.
extern const SkillInfo skill_infos[skill_count];

// The entry of Character::values that holds the skill, -1 for any other id.
int skill_value_entry(int32_t skill_id);
// The row of skill_infos for the skill, null for any other id.
const SkillInfo *find_skill_info(int32_t skill_id);

// Points one raise adds at a level-up; 1 for an unknown skill or class.
int class_skill_aptitude(int32_t skill_id, int32_t class_index);
// Adds to the base value of current_character's skill (skills only).
void raise_skill(int32_t skill_id, double amount);
// Jewellery accuracy of party member index.
int accuracy_bonus(int party_index);
// The member 0..7 with the highest get_skill above -100, -1 when none.
int best_party_member_at_skill(int32_t skill_id);
