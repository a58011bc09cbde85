// Mending a broken item with a party member's own hands (the repair
// command's choice on the inventory screen).
#pragma once

#include "actions/use_place.h"
#include "items/item.h"

// The member repairing_character tries to mend the broken item: an hour
// passes, and on success he learns from it.
void repair_item(Item &item, const UsePlace &place);
// The party member whose skill repairs (kept by the world, and saved).
int repairing_character();
