// One row of the table of creature kinds, as the definition steps store it:
// the values as defined, before the start-up adjustment. The columns follow
// the kinds list: Id, Name (with its two article forms), Cell, HP, Dmg,
// Skill, AC, Def, AP, Init, Mode, Mat, Resist, Wt, Codes, Equipment, Other.
#pragma once

#include <cstdint>

#include "bestiary/creature_template.h"

// Name forms: regular_forms derives "the x" and "a x"/"an x" from the name;
// same_forms stores the name itself in all three; anything else is stored.
inline constexpr const char *regular_forms = nullptr;
inline constexpr char same_forms[] = "(=)";

struct CreatureGear {
  const char *name;        // true name; null for an empty slot
  const char *shown_name;  // null: shown as the true name
  int16_t charges;
};

// The Other column: only what differs from the defaults.
struct CreatureExtras {
  int16_t size = 0;
  int32_t tall = 0;        // FigureHeight
  int32_t light = 0;
  int16_t missile = 0;     // MissileRange
  int16_t spark = 0;
  int32_t verb = 0;        // Bites
  int32_t no_action_frame = 0;
  int16_t sound = 0;
  int16_t not_random = 0;
  int32_t level_kind = -1; // -1: the kind's own number
};

struct CreatureRow {
  int16_t id;
  const char *name;
  const char *the_name;
  const char *a_name;
  int32_t image_x, image_y;
  int32_t hit_points, damage, attack_skill;
  int16_t armour_class, defence_bonus, action_points, dexterity;
  int16_t mode;
  int16_t material;
  int16_t resist[5];  // fire, cold, magic, shock, poison
  int32_t weight;
  const char *codes;
  CreatureGear equipment[creature_equipment_count];
  CreatureExtras other;
};

// Short column words for the rows.
constexpr int16_t melee = mode_melee;
constexpr int16_t missile = mode_missile;
constexpr int16_t spells = mode_spells;
constexpr int16_t civilian = mode_civilian;
constexpr int16_t stationary = mode_stationary;

// Stores one row over the defaults of its slot.
void define_creature(const CreatureRow &row);
