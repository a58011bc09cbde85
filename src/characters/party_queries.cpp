#include "characters/party_queries.h"

#include "characters/character.h"
#include "characters/party_panel_view.h"

int party_all_dead() {
  for (int m = 0; m < 8; ++m)
    if (characters[m].dead == 0) return 0;
  return 1;
}

int least_experienced_member() {
  if (is_one_character_game()) return -1;
  // Dead members count; an empty slot is nobody's.
  int least = -1;
  for (int m = 0; m < 8; ++m) {
    if (is_empty_party_slot(m)) continue;
    if (least < 0 || characters[m].experience < characters[least].experience) least = m;
  }
  return least;
}

void heal_party_fully() {
  for (int m = 0; m < 8; ++m)
    if (characters[m].dead != 1) characters[m].hit_points = characters[m].max_hit_points;
  draw_party_panel(0);
}
