// The services of the towns that a talk opens: trade with a trader's short
// list of goods, healing, raising the dead and the item services of the
// inventory screen. The quest givers who also serve (the alchemist, the
// blacksmith, the high priest and the others) open them through these.
#pragma once

// The shop of the shop table's row, with the person in that level slot as
// its keeper and the person's creature kind as the trader's code.
void open_shop_of(int slot, int row);
// Trades the goods (each its own true and shown name) through the trade
// screen, with the person in that level slot as the trader and record 8
// holding the goods; price_row is the shop row whose price factor applies,
// -1 for none.
void open_trader_menu(int slot, const char *const goods[], int goods_count, int price_row);
// The inventory screen in an item service's mode: identify, repair or
// enchant for gold (recharging: open_recharge_service, quests/talking.h).
void open_item_service(int mode);
// Every living member healed for the price; a party needs more gold than
// the price. Returns without redrawing.
void heal_party_for_gold(int price);
// A dead member chosen by the player raised for the price; a party needs
// more gold than the price. Returns without redrawing.
void resurrect_for_gold(int price);
