// Rest, hunt, eat and steal. Not built yet: each command returns at once
// and changes nothing.
#include "world/rest_hunt_eat.h"

void rest_until_healed() {}
void hunt() {}
void eat_command() {}
void steal_gold(int, int) {}
// Not built yet either: nobody is the least experienced, so no extra award.
int least_experienced_member() { return -1; }
