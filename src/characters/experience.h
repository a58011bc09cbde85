// Experience, level thresholds, the level-up and the list of skills that the
// skill-upgrade screen shows or raises.
#pragma once

#include <cstdint>

// Experience at which a character of the level rises to the next one.
int level_threshold(int level);

struct SkillListEntry {
  int32_t id;
  char name[20];
  int32_t aptitude;
  int32_t category;  // 0 combat, 1 spell, 2 misc
  int32_t cost;      // trainer price in gold, no lower bound
};

// The upgrade screen's modes.
enum UpgradeMode {
  UPGRADE_BROWSE = 0,
  UPGRADE_LEVEL_POINTS = 1,
  UPGRADE_COMBAT_TRAINER = 2,
  UPGRADE_SPELL_TRAINER = 3,
  UPGRADE_TOUGHNESS_TRAINER = 4,
};

// skill_list, skill_list_count, upgrade_mode, upgrade_points,
// upgrade_selection and upgrade_counts are in the state record
// (characters/character_state.h).

// Fills skill_list for current_character by upgrade_mode.
void build_skill_list();
// 1 when a level-up point could still go to some listed row.
int any_row_can_take_raise();
// 1 in the modes of a trainer, who sells raises for gold.
bool upgrade_at_trainer();
// The screen column of a skill category: 0 combat, 1 misc, 2 spell.
int skill_column_of(int category);

// The screen: 700 spends points or gold, 9 draws once for party creation,
// 0 browses the party's skills. Browsing, it can lead on to the sheets, and
// returns party_screen_to_inventory (character_sheet.h) when the player asked
// for the inventory there or on the sheets.
int skill_upgrade_screen(int argument);

#include "characters/character_state.h"
