/*
 * Looks up the battle record of the creature whose turn it is afresh on each call, so no pointer
 * outlives a turn. Without a record the points read 0, spending does nothing and the square is -1,
 * -1.
 */
#include "inventory/acting_creature.h"

#include "base/mode_words.h"
#include "bodies/battle_creatures.h"

int in_battle() { return battle_flag == 1 ? 1 : 0; }

int acting_creature() { return static_cast<int>(active_creature); }

int acting_points() {
  BattleCreature *c = battle_record(acting_creature());
  return c ? static_cast<int>(c->action_points) : 0;
}

void spend_acting_points(int n) {
  if (BattleCreature *c = battle_record(acting_creature())) c->spend_action_points(n);
}

void spend_all_acting_points() { spend_acting_points(acting_points()); }

void acting_square(int *x, int *y) {
  BattleCreature *c = battle_record(acting_creature());
  *x = c ? c->x : -1;
  *y = c ? c->y : -1;
}

int fighting_in_arena() { return in_gladiator_arena(); }
