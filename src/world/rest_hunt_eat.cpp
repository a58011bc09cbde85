// Rest, hunt, eat and steal. Each command returns at once and changes
// nothing: no time passes, nobody eats and no gold changes hands.
#include "world/rest_hunt_eat.h"

void rest_until_healed() {}
void hunt() {}
void eat_command() {}
void steal_gold(int, int) {}
// Nobody counts as the least experienced, so no member gets an extra award.
int least_experienced_member() { return -1; }
