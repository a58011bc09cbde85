// Rest, hunt, eat and steal. Not built yet: each command returns at once
// and changes nothing.
#include "world/rest_hunt_eat.h"

void rest_until_healed() {}
void hunt() {}
void eat_command() {}
void steal_gold(int, int) {}
