// The items' part of the game's state (see base/base_state.h).
#pragma once

#include <cstdint>

#include "items/ground_items.h"
#include "items/item_names.h"
#include "items/item_types.h"

struct items_state_record {
  // A free slot has x -1. The level's table is saved; the battle's is not.
  Item ground_items[ground_item_capacity]{};
  Item battle_ground_items[battle_ground_item_capacity]{};
  GroundItemIcon ground_item_icons[ground_item_capacity]{};
  GroundItemIcon battle_ground_item_icons[battle_ground_item_capacity]{};
  // The identified kinds by true name; "" = free. Saved raw (100000 bytes).
  char identified_item_names[identified_name_capacity][identified_name_size]{};
  // 1 for each template handed out in this game; saved with the party block.
  uint16_t artefact_found[artefact_total]{};
};
extern items_state_record items_state;

inline constexpr auto &ground_items = items_state.ground_items;
inline constexpr auto &battle_ground_items = items_state.battle_ground_items;
inline constexpr auto &ground_item_icons = items_state.ground_item_icons;
inline constexpr auto &battle_ground_item_icons = items_state.battle_ground_item_icons;
inline constexpr auto &identified_item_names = items_state.identified_item_names;
static_assert(sizeof(identified_item_names) == 100000);
inline constexpr auto &artefact_found = items_state.artefact_found;

// The ground tables, their pictures, the identified kinds and the found
// artefacts as a fresh process has them.
void reset_item_state();
