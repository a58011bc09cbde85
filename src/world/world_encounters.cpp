// Meetings on the world maps. A meeting ends at once and nothing happens:
// no group is named, no talk runs and no battle starts.
#include "world/world_encounters.h"

int32_t world_encounter_slot = 0;

void world_encounter(int) {}
