/*
 * Gives the panel mode its one definition; it starts at 0.
 */
#include "battle/battle_state.h"

int battle_panel_mode = 0;
