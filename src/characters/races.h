// The fixed table of the nine races: names, adjectives, skill modifiers for
// a new character's rolled skills, and base resistances.
#pragma once

#include <cstdint>

#include "characters/skills.h"

struct RaceRecord {
  char name[25];
  char adjective[27];
  int32_t skill_modifiers[skill_count];  // by position in skill_infos
  int32_t resistances[5];                // fire, cold, magic, shock, poison
};

// race_table, the nine rows (characters/characters_process.h).

// The race's modifier of a skill; 0 for an id that is not a skill.
int race_skill_modifier(int race, int32_t skill_id);
// The race's resistance to damage type 0..4; 0 for any other race or type.
int race_resistance(int race, int harm_kind);
// The race's adjective, "" for an index outside the table.
const char *race_adjective(int race);

#include "characters/characters_process.h"
