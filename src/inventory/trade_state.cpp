/*
 * Holds the trade screen's shared inputs; current_shop starts at -1, which matches no shop row.
 */
#include "inventory/trade_state.h"

int32_t trade_mode = 0;
int32_t current_shop = -1;
int32_t service_code = 0;
int32_t trading_character = 0;
int32_t inventory_ground_x = 0;
int32_t inventory_ground_y = 0;
int32_t transfer_target = 0;
int32_t return_character = 0;
char trader_name[60] = "";
int32_t trader_portrait[2] = {0, 0};
