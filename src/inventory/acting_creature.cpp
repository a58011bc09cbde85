// The battle does not run yet: no creature acts and no point is spent.
#include "inventory/acting_creature.h"

#include "base/mode_words.h"

int in_battle() { return battle_flag == 1 ? 1 : 0; }
int acting_creature() { return 0; }
int acting_points() { return 0; }
void spend_acting_points(int) {}
void spend_all_acting_points() {}
void acting_square(int *x, int *y) {
  *x = -1;
  *y = -1;
}
int in_gladiator_arena() { return 0; }
void throw_backpack_item(int) {}
void pause_after_action() {}
