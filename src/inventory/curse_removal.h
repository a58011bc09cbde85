// Taking a curse off an item (the Uncurse spell's choice).
#pragma once

#include "items/item.h"

// Removes the word "Cursed" from both names of a cursed item; "The Herobane"
// becomes a plain "Falchion".
void remove_curse(Item &item);
