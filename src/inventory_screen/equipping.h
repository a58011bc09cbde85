// Putting on, wielding and taking off on the inventory screen: which worn
// slot takes which slot kind, the questions of hand and ring, the two-hand
// rule, the curse tests and the quiver.
#pragma once

#include "items/item.h"

// Space on a list row: puts the item behind the row on (or into the quiver).
// Returns what the screen's loop does next.
int put_on_selected_item();
// Space on an equipment line: takes the worn item off into the backpack.
int take_off_selected_item();
// Puts the copy of the backpack item behind the list cursor into the worn
// slot of its slot kind, empties that backpack slot and returns the replaced
// item (and one the two-hand rule pushes out) to the backpack; recomputes
// the member's values in any case. 1 when the item went on.
int equip_item(Item item);
