// The battle's own rules on its bodies: making a record for a new creature,
// choosing the next party body, placing one near a square, taking a fled
// one off the field, and what a body's blows and shots are made of.
#pragma once

#include "bodies/battle_creatures.h"

// A record for a new creature: the lowest dead record from 8 on, else a new
// one at the end with its own turn entry. -1 when all 700 are in use.
int alloc_creature_slot();
// The next usable party body after active_creature, cyclically; it becomes
// active_creature. Returns it, -1 when there is none.
int select_next_party_creature();

void place_creature_near(BattleCreature &c, int near_x, int near_y);
// Off the field for good (it fled); the victory test runs.
void remove_fled_creature(BattleCreature &c);

int prefers_melee(const BattleCreature &c);
int creature_missile_bonus(const BattleCreature &c);
void set_missile_shot_cost(BattleCreature &c);
int can_be_petrified(const BattleCreature &c);

// The view lets go of every record's pictures (the battle's reset).
void release_creature_pictures();
