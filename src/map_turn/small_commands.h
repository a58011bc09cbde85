// The smaller commands of the exploration loop: the map of explored cells,
// choosing a member, the combat tactic, swapping places, the wish cheat and
// the list of items lying here.
#pragma once
#include <cstdint>

#include "map_turn/map_turn_state.h"  // last_chosen_member
// x -1: no place to point out; y -2: do not wait for a key.
void show_world_map(int x, int y);
// The chosen member 0..7, or -1 on ESC. Mode 1 only the living, 2 only the
// dead, any other mode anyone.
int choose_party_member(int mode);
void combat_tactic_dialog();
void swap_positions();
void wish(int member);
void list_ground_items();
// The text show_world_map writes under a pointed-out place; null for none.
const char *world_map_place_text(int x, int y);
