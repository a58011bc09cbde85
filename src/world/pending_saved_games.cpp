// WAITING: the saved-game registry owns the slot of the running game; this
// weak form lets the level files link until it lands.
#include "world/level_files.h"

__attribute__((weak)) int32_t saved_game_slot = 0;
