// A whole battle: set-up, the turn loop and the flight ending. Not built
// yet: a battle that would start ends at once with nobody hurt.
#include "battle/battle.h"

void run_battle(int, int, int) {}
void set_up_battle(int, int, int) {}
int play_next_turn(int) { return 1; }
void run_flight_ending() {}

int compare_initiative(const InitiativeEntry *a, const InitiativeEntry *b) {
  if (a->value > b->value) return -1;
  if (a->value < b->value) return 1;
  return 0;
}
