/*
 * Defines the party's shared globals with their values at start-up.
 */
#include "characters/party_state.h"

int32_t party_gold = 0;
char party_name[18] = "";
int32_t game_over_flag = 0;
