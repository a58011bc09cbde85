/*
 * Defines the shared mode words, which start zero or empty.
 */
#include "base/mode_words.h"

char version_text[16];
int new_game_setup = 0;
int context_mode = 0;
int cheat_mode = 0;
int battle_flag = 0;
