// The party's purse and name, kept with the saved party globals, and whether
// the game is over (the whole party has fallen).
#pragma once

#include <cstdint>

extern int32_t party_gold;
// The party's name: at most 16 characters.
extern char party_name[18];
// 0 while the game runs, 1 once it is over.
extern int32_t game_over_flag;
