// What the bestiary keeps for the whole process: the creature table built
// at start-up, the arena's row as it was built (what a new game starts
// from), and the kind being defined while the table is built.
#pragma once

#include <cstdint>

#include "bestiary/creature_template.h"

struct bestiary_process_record {
  CreatureTemplate creature_templates[creature_template_count]{};
  CreatureTemplate built_arena_record{};
  int32_t creature_template_cursor = 0;
};
extern bestiary_process_record bestiary_process;

inline constexpr auto &creature_templates = bestiary_process.creature_templates;
inline constexpr auto &creature_template_cursor = bestiary_process.creature_template_cursor;
