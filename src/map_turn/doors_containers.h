// Doors, containers and locks: the commands of the exploration loop that act
// on one cell, and the mimic that waits among the chests.
#pragma once

void open_at(int x, int y);
void close_at(int x, int y);
void kick_at(int x, int y);
// The locked-chest branch of kick_at.
void kick_chest(int x, int y);
void search_at(int x, int y);
// Takes what lies on the cell, or looks into the container there.
void pick_up_at(int x, int y);
// Asks its own direction.
void pick_lock_at();
// The inventory screen on the items of inventory_ground_x, _y, for
// current_character.
void open_container_screen();

// The mimic in that slot shows itself and attacks; with_kick the kick that
// found it is heard first.
void spring_mimic(int slot, int with_kick);
