#include "front/layer_links.h"

#include "characters/characters_links.h"

void install_layer_links() {
  install_party_frame();
  install_program_end();
}
