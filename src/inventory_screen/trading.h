// Buying from and selling to the trader whose wares record 8 holds, and
// picking up from the ground list (in a battle: battle/battle_pick_up.h).
#pragma once

// Space on a ware while record 8 shows a trader's wares: buys it for
// transfer_target.
void buy_selected_ware();
// Key s on a party member's list: sells the selected row's item.
void sell_selected_item();
// Space on a row of the ground list: picks the item up for transfer_target.
void pick_up_selected_item();
