// What a party body reads of the member it stands for (party member i's
// body is battle creature i): a Fairy flies, so it neither swims nor
// sinks in mud, and its hit points follow the member's maxima.
#pragma once

#include "bodies/battle_creatures.h"

struct Character;

// The party member a body stands for, or null for every other creature
// (the steered ball lightning's 8 names the trader's record, never a body).
Character *body_member(const BattleCreature &c);

int is_flying(const BattleCreature &c);
// In water (depth 1 under it) and not flying.
int is_swimming(const BattleCreature &c);
int stands_on_mud(const BattleCreature &c);
// is_swimming for a body by its number; 0 for a number outside the table.
int battle_creature_is_swimming(int index);

// Party bodies: the member's record takes the hit points, recomputes its
// maxima, and the body takes both back.
void sync_hit_points_with_character(BattleCreature &c);
