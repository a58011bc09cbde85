// Meetings on the world maps: the random encounter, a level person met (its
// slot in world_encounter_slot), and the strange man.
#pragma once
#include <cstdint>

enum WorldEncounter : int {
  encounter_random = 0,
  encounter_level_person = 1050,
  encounter_strange_man = 5000,
};

#include "map_turn/map_turn_state.h"  // world_encounter_slot
void world_encounter(int code);

// The chance out of 150 that a step onto the Block b brings a random
// encounter (whether a group is met there is the group tables' matter).
int encounter_chance(int b);
