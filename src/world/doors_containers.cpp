// Doors, containers and locks. Each command returns at once and the cell
// stays as it is: no door opens and nothing is picked up.
#include "world/doors_containers.h"

void open_at(int, int) {}
void close_at(int, int) {}
void kick_at(int, int) {}
void search_at(int, int) {}
void pick_up_at(int, int) {}
void pick_lock_at() {}
