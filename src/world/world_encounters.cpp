// Meetings on the world maps. Not built yet: a meeting ends at once and
// nothing happens.
#include "world/world_encounters.h"

void world_encounter(int) {}
