// The items' part of the game's state: the items lying on the level and on
// the battlefield with their pictures, the identified kinds and the
// artefacts found. The item types and the artefact templates are rule
// tables built at start-up; the reset leaves them.
#include "items/item_state.h"

#include "base/base_state.h"
#include "items/ground_items.h"
#include "items/item_names.h"
#include "items/item_types.h"

Item ground_items[ground_item_capacity];
Item battle_ground_items[battle_ground_item_capacity];
GroundItemIcon ground_item_icons[ground_item_capacity];
GroundItemIcon battle_ground_item_icons[battle_ground_item_capacity];
char identified_item_names[identified_name_capacity][identified_name_size];
uint16_t artefact_found[artefact_total];

void reset_item_state() {
  zero_fill(ground_items);
  zero_fill(battle_ground_items);
  zero_fill(ground_item_icons);
  zero_fill(battle_ground_item_icons);
  zero_fill(identified_item_names);
  zero_fill(artefact_found);
}
