// How creatures move over the battlefield. Not built yet: no walk takes a
// step and no square does anything to the creature on it.
#include "battle/movement_rules.h"

int trace_line_of_movement(int, int, int, int, int) { return -1; }
void apply_square_effects(int) {}
void check_drowning() {}
void slide_on_ice(int, int) {}
