// Program-wide mode words every layer reads: the version text, the set-up of
// a new game, the mode callers set around shared routines, the cheats, and the
// battle switch by which shared routines pick their battle forms.
#pragma once

extern char version_text[16];
extern int new_game_setup;
extern int context_mode;
extern int cheat_mode;
// Non-zero while a battle runs; shared routines switch to their battle forms by it.
extern int battle_flag;
