#include "battle/battle_state.h"

int battle_flag = 0;
int battle_panel_mode = 0;
