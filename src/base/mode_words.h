// Program-wide mode words every layer reads: the version text, the set-up of
// a new game, the mode callers set around shared routines, the cheats, and the
// battle switch by which shared routines pick their battle forms.
#pragma once

// new_game_setup, context_mode, battle_flag; version_text, cheat_mode.
#include "base/base_process.h"
#include "base/base_state.h"
