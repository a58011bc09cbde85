// Every death or petrification of a battle creature, and what a creature
// leaves on its square.
#pragma once

enum DeathMode {
  death_ordinary = 0,   // its cry, its remains, fading or shattering
  death_quiet = 1,      // the caller shows its own effects
  death_petrified = 2,  // a statue; a party body drops what it carries
};

void kill_creature(int creature, int mode);
// Its carried items and its missiles (as arrows) fall on its square.
void drop_creature_items(int creature);
// Party bodies: the first 60 backpack items, the worn items and the quiver.
void drop_character_inventory(int creature);
