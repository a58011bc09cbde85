// What the items keep for the whole process, not reset with the game: the
// item types read from items.dos and the artefact templates, rule tables
// built at start-up, and the count of generators that fell back.
#pragma once

#include <cstdint>

#include "items/item_types.h"

struct items_process_record {
  ItemType item_types[item_type_capacity]{};
  // Records in use, counted from the first (mirrored in game.item_type_count).
  int32_t item_type_count = 0;
  // The 76 templates in list order (game.artefact_templates points here).
  ArtefactTemplate artefact_templates[artefact_total];
  // Made once: the descriptions live to the end.
  bool artefact_templates_built = false;
  // Times a generator found nothing fitting and fell back (see
  // item_generation_fallbacks).
  long generation_fallbacks = 0;
};
extern items_process_record items_process;

inline constexpr auto &item_types = items_process.item_types;
inline constexpr auto &item_type_count = items_process.item_type_count;
inline constexpr auto &artefact_templates = items_process.artefact_templates;
