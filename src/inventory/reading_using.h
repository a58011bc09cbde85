// Reading books, scrolls and letters, zapping wands, using tools and keys,
// and the Orb puzzle, for current_character.
#pragma once

#include "items/item.h"

// Reads the item in that backpack slot.
void read_book(Item &item, int slot);
// Zaps the item in that backpack slot (-1 for no item).
void zap_wand(int slot);
// Uses the item in that backpack slot; 1 when the screen is to close.
int use_item(Item &item, int slot);
// After an Orb was dropped: whether the four Orbs lie in their places.
void check_orbs_placed();
