// The single-key actions of the inventory screen on one backpack item or on
// the arrows and bolts of the shown record. Each returns what the screen's
// loop does next: a value of inventory_screen, or inventory_stays or
// inventory_unchanged.
// The use keys hand the item to the actions with the place of the screen.
#pragma once

#include "actions/use_place.h"

int drink_selected(const UsePlace &place);  // D
int eat_selected(const UsePlace &place);    // e
int read_selected(const UsePlace &place);   // r
int use_selected(const UsePlace &place);    // u
int zap_selected(const UsePlace &place);    // Z
int throw_selected();        // T, in a battle
int identify_by_spell();     // I, a party member's Identify spell
int drop_selected();         // d
int transfer_selected();     // t, to transfer_target
int give_selected();         // g, to transfer_target
int split_selected_stack();  // E
int combine_stacks();        // C
int empty_quiver();          // Q
