// The Enter command: the fixed entries of the world maps and special cells,
// the gates and portals, and the stairs with their tables of levels.
#pragma once

// The key E of the exploration loop.
void enter_command();
void go_down_stairs();
void go_up_stairs();

// Each puts the party on the last matching cell of level_map, row by row,
// or on (0, 0) when none matches.
void place_party_on_down_stairs();
void place_party_on_up_stairs();
void place_party_on_linked_block_a();
void place_party_on_linked_block_b();
