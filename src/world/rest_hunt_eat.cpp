// Rest, hunt, eat and steal, and who of the party has the least experience.
// The four commands are not built yet: each returns at once and changes
// nothing.
#include "world/rest_hunt_eat.h"

#include "characters/character.h"

void rest_until_healed() {}
void hunt() {}
void eat_command() {}
void steal_gold(int, int) {}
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
