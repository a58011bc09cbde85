// A stand-in for an item rule that calls the world. It compiles; linked as
// an items object with only the layers below, the call cannot be resolved,
// and that failed link is what the layer check is for.
#include "map_turn/level_change.h"

int item_rule_that_changes_level() { return change_level(1); }
