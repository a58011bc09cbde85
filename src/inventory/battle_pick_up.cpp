// Not built yet: nothing is picked up in battle.
#include "inventory/battle_pick_up.h"

void battle_pick_up() {}
