/*
 * Scans or updates the party's eight records in slot order. The battle award calls the
 * least-experienced query after its own first addition, and full healing ends by redrawing the
 * panel.
 */
#include "characters/party_queries.h"

#include <cstring>

#include "base/utilities.h"
#include "characters/character.h"
#include "characters/party_panel_view.h"

namespace {

constexpr int apprentice_boots_bonus = 10;

}  // namespace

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
    // The strict comparison keeps the first of equals: 50, 40, 40 in slots 0 to 2 gives 1.
    if (least < 0 || characters[m].experience < characters[least].experience) least = m;
  }
  return least;
}

void award_battle_experience(int member, int base, int spread) {
  if (member < 0 || member >= 8) return;
  Character &c = characters[member];
  c.experience += base + random(spread);
  // In a one-character game the query answers -1, so this second award never comes.
  if (least_experienced_member() == member) c.experience += base + random(spread);
  if (std::strcmp(c.worn[WORN_BOOTS].name, "Apprentice's boots") == 0) c.experience += apprentice_boots_bonus;
}

void heal_party_fully() {
  for (int m = 0; m < 8; ++m)
    if (characters[m].dead != 1) characters[m].hit_points = characters[m].max_hit_points;
  draw_party_panel(0);
}
