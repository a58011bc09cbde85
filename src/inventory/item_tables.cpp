// The start-up filling of the item tables and the shop table (Game::init_item_tables).
#include <cstdio>
#include <cstring>

#include "base/game.h"
#include "inventory/shops.h"
#include "items/item_types.h"
#include "ui/startup_errors.h"

void Game::init_item_tables() {
  for (ItemType &type : item_types) {
    type.armour_bonus = 0;
    type.generation_base = 0;
    type.weight = 0;
    type.throwable = 0;
    type.throw_range = 0;
  }
  // A missing or damaged table would make every item rule read nonsense
  // and the generators spin; the game refuses to run on it.
  char reason[160];
  if (load_item_types("items.dos", reason, sizeof reason) != 0) {
    char text[320];
    std::snprintf(text, sizeof text,
                  "Tamvorisk encountered trouble while reading items.dos: %s. "
                  "Please reinstall Tamvorisk.",
                  reason);
    fatal_error(text);
  }
  game.item_type_count = ::item_type_count;  // the member mirrors the table's own count
  init_shops();
  init_artefact_templates();
}
