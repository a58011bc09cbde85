// Doors, containers and locks. Not built yet: each command returns at once
// and the cell stays as it is.
#include "world/doors_containers.h"

void open_at(int, int) {}
void close_at(int, int) {}
void kick_at(int, int) {}
void search_at(int, int) {}
void pick_up_at(int, int) {}
void pick_lock_at() {}
