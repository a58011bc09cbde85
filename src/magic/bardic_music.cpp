// Bardic music: playing does nothing, and no enemy is found.
#include "magic/bardic_music.h"

void play_music(int, const Item &) {}
int try_effect_on_target(int, int, int) { return 0; }
void set_status_on_allies(int, int, int) {}
int random_living_enemy() { return -1; }
