// Picking up in battle: nothing is picked up.
#include "inventory/battle_pick_up.h"

void battle_pick_up() {}
