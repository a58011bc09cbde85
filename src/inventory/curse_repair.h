// Taking a curse off an item (the Uncurse spell's choice) and mending a
// broken one with a party member's own hands (the repair command's choice).
#pragma once

#include "items/item.h"

// Removes the word "Cursed" from both names of a cursed item; "The Herobane"
// becomes a plain "Falchion".
void remove_curse(Item &item);
// The member repairing_character tries to mend the broken item: an hour
// passes, and on success he learns from it.
void repair_item(Item &item);
// The party member whose skill repairs (kept by the world, and saved).
int repairing_character();
