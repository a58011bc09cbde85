/*
 * Records the kind first and goes on only if record_identified_name reports success; then the true
 * name is copied over the shown name of each matching item on the ground and in the eight
 * backpacks.
 */
#include "inventory/identification.h"

#include "base/utilities.h"
#include "characters/character.h"
#include "items/ground_items.h"
#include "items/item_names.h"
#include "items/type_scan.h"

void mark_item_identified(const char *true_name) {
  if (!record_identified_name(true_name)) return;
  for (Item &item : ground_items)
    if (is_exactly(item.name, true_name)) copy_text(item.shown_name, true_name);
  for (int member = 0; member < 8; member++)
    for (Item &item : characters[member].backpack)
      if (item.name[0] && is_exactly(item.name, true_name)) copy_text(item.shown_name, true_name);
}
