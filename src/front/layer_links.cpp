#include "front/layer_links.h"

#include "battle/battle_links.h"
#include "characters/characters_links.h"
#include "inventory/inventory_links.h"
#include "magic/magic_links.h"
#include "world/world_links.h"

void install_layer_links() {
  // ui
  install_party_frame();
  install_program_end();
  install_battle_message_line();
  // items
  install_item_level();
  // characters
  install_battle_body();
  install_battle_body_state();
  install_battle_creature_values();
  install_inventory_entry();
  install_game_over_page();
  install_party_view();
  install_party_registry();
  // world
  install_battle_entry();
  install_magic_entry();
}
