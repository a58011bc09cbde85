/*
 * Starts both switches at zero: creature status shown, no pause.
 */
#include "base/battle_switches.h"

int32_t battle_panel_mode = 0;
int32_t action_pause_delay = 0;
