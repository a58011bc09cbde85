// Reading books, scrolls and letters, zapping wands, using bandages,
// instruments and keys, and the Orb puzzle, for current_character. Items are
// known by their true names.
#pragma once

#include "actions/use_place.h"
#include "items/item.h"

// Reads the item in that backpack slot.
void read_book(Item &item, int slot, const UsePlace &place);
// The spell_table row a scroll or wand of that true name casts: the first
// spell suffix in table order; -1 for none.
int item_spell_position(const char *name);
// Casts a scroll's spell; the scroll is used up before the spell acts.
void lightning_item_effect(Item &scroll, int slot, const UsePlace &place);
// Shows a letter's page until a key is pressed.
void read_letter(const Item &letter);
// Zaps the item in that backpack slot (-1 for no item).
void zap_wand(int slot, const UsePlace &place);
// Uses the item in that backpack slot; always 1 (the screen then closes).
int use_item(Item &item, int slot, const UsePlace &place);
// The three keys are in their holes: the portal opens.
void announce_magic_portal();
// After an Orb was dropped: whether the four Orbs lie in their places.
void check_orbs_placed();
