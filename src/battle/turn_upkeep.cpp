// The start of a creature's turn. Not built yet: nothing happens before it acts.
#include "battle/turn_upkeep.h"

UpkeepResult run_turn_upkeep(int) { return upkeep_creature_acts; }
