// Meetings on the world maps. Not built yet: a meeting ends at once and
// nothing happens.
#include "world/world_encounters.h"

int32_t world_encounter_slot = 0;

void world_encounter(int) {}
