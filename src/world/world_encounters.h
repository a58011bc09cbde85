// Meetings on the world maps: 0 the random encounter, 1050 a level person
// met (its slot in world_encounter_slot), 5000 the strange man.
#pragma once
#include <cstdint>

// The slot of the level person met on a world map.
extern int32_t world_encounter_slot;
void world_encounter(int code);
