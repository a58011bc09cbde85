#include "front/layer_links.h"

#include "battle/battle_links.h"
#include "characters/characters_links.h"
#include "inventory_screen/inventory_links.h"
#include "levels/world_links.h"
#include "magic/magic_links.h"

void install_layer_links() {
  // ui
  install_party_frame();
  install_program_end();
  // characters
  install_inventory_entry();
  install_game_over_page();
  install_party_view();
  install_party_registry();
  // world and ui: what the battle fills
  install_battle_links();
  // world and battle: what the magic fills
  install_magic_links();
}
