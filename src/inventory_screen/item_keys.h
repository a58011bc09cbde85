// The single-key actions of the inventory screen on one backpack item or on
// the arrows and bolts of the shown record. Each returns what the screen's
// loop does next: a value of inventory_screen, or inventory_stays or
// inventory_unchanged.
#pragma once

int drink_selected();        // D
int eat_selected();          // e
int read_selected();         // r
int use_selected();          // u
int zap_selected();          // Z
int throw_selected();        // T, in a battle
int identify_by_spell();     // I, a party member's Identify spell
int drop_selected();         // d
int transfer_selected();     // t, to transfer_target
int give_selected();         // g, to transfer_target
int split_selected_stack();  // E
int combine_stacks();        // C
int empty_quiver();          // Q
