// Whom a creature of the monster rules fights and how it walks there.
#pragma once

// Sets ai_target (and sometimes a waypoint) of the creature; -1 when none.
void choose_ai_target(int creature);
// One movement act of active_creature towards the target creature (or at
// random when it cannot act with purpose, or with no target: -1).
void monster_move_step(int target);
// The same act towards a square (the flee square).
void monster_move_to_square(int x, int y);
