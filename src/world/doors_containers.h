// Doors, containers and locks: the commands of the exploration loop that act
// on one cell.
#pragma once

void open_at(int x, int y);
void close_at(int x, int y);
void kick_at(int x, int y);
void search_at(int x, int y);
void pick_up_at(int x, int y);
// Asks its own direction.
void pick_lock_at();
