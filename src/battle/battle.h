// A whole battle: setting it up from the party and the enemies, and the
// round of turns until it is won, fled, lost or quit.
#pragma once

#include <cstdint>

#include "battle/battle_run_state.h"

// Runs a whole battle and returns when it is over in any way; the caller
// reads game_over_flag. enemy_side is the keypad direction the enemies come
// from (1..4, 6..9); group the level person whose creatures are fought.
void run_battle(int battle_kind, int enemy_side, int group);

// run_battle in its three stages, for the battle's own tests:
// everything up to the first turn except the placement of the party;
void set_up_battle(int battle_kind, int enemy_side, int group);
// one turn of the creature at the next place of the order, its upkeep
// included; 1 once the battle is over (the ending has run), else 0;
int play_next_turn(int battle_kind);
// the ending of a flight: the party and the items go back, the survivors
// stay in their group, the clock moves on.
void run_flight_ending();

// -1 when a's value is larger, 1 when smaller, 0 when equal.
int compare_initiative(const InitiativeEntry *a, const InitiativeEntry *b);
