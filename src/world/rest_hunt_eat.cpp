// Rest, hunt, eat and steal, and who of the party has the least experience.
// Each of the four commands returns at once and changes nothing: no time
// passes, nobody eats and no gold changes hands.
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
