#include "inventory/acting_creature.h"

#include "base/mode_words.h"
#include "inventory/battle_inventory.h"

int in_battle() { return battle_flag == 1 ? 1 : 0; }

int acting_creature() { return battle_inventory.active_creature(); }

int acting_points() { return battle_inventory.action_points(acting_creature()); }

void spend_acting_points(int n) { battle_inventory.spend_action_points(acting_creature(), n); }

void spend_all_acting_points() { spend_acting_points(acting_points()); }

void acting_square(int *x, int *y) { battle_inventory.creature_square(acting_creature(), x, y); }

int fighting_in_arena() { return battle_inventory.in_gladiator_arena(); }

void throw_backpack_item(int slot) { battle_inventory.throw_item(slot); }
