// Stepping the active body, guards and the placement before the first turn:
// no step is taken, no guard strikes, the party stays where the formation
// put it.
#include "battle/party_commands.h"

void place_party_before_battle() {}
int step_active_creature(int, int, int) { return 1; }
void take_guard(int) {}
int trigger_guard_attacks(int) { return 0; }
