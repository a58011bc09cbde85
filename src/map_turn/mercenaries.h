// Mercenaries: the offers of the hire screen and the hired ones, records in
// the creature-kind layout (a free slot has an empty name).
#pragma once

#include <cstdint>

#include "bestiary/creature_template.h"

constexpr int mercenary_offer_count = 5;
constexpr int hired_mercenary_limit = 10;  // slots hiring fills
// hired_mercenary_capacity, the offers and the hired ones are the world's
// state (levels/world_state.h), which a save holds; the choice is the turn's.
#include "levels/world_state.h"
#include "map_turn/map_turn_state.h"

// 1 when offer i holds no mercenary.
int offer_is_empty(int i);
// A new mercenary built from the Guard.
CreatureTemplate generate_mercenary();
// Replaces offer random(5) with a new mercenary (the daily restock).
void replace_random_mercenary();
// The shops' restock and then one offer renewed: what every game day and
// each of the fourteen rounds of a new world run.
void restock_shops_and_mercenary();
// The hire screen; returns on ESC.
void hire_mercenaries();
// A hired mercenary died: frees that hired slot only.
void dismiss_hired_mercenary(int slot);
