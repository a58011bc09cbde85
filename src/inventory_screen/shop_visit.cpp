// A shop visit. The wares live in record 8's backpack while the screen is
// open; the stock records keep their old contents until the visit ends.
#include "inventory_screen/shop_visit.h"

#include "base/utilities.h"
#include "characters/backpack.h"
#include "characters/character.h"
#include "inventory/shops.h"
#include "inventory/trade_state.h"
#include "inventory_screen/inventory_screen.h"

namespace {
constexpr int traded_slots = shop_slots - 1;  // slot 14 is never traded
}  // namespace

void enter_shop(int row, const char *keeper_name, int portrait_x, int portrait_y) {
  if (row < 0 || row >= shop_count) return;
  trading_character = current_character;
  current_shop = row;
  trade_mode = 1;
  current_character = pseudo_record;
  copy_text(trader_name, keeper_name ? keeper_name : "");
  trader_portrait[0] = portrait_x;
  trader_portrait[1] = portrait_y;
  Character &wares = characters[pseudo_record];
  clear_all_backpack_slots(wares);
  Item *stock = &shop_stock[shop_slots * row];
  for (int slot = 0; slot < traded_slots; slot++) wares.backpack[slot] = stock[slot];
  inventory_screen(inventory_plain, 1);
  for (int slot = 0; slot < traded_slots; slot++) stock[slot] = wares.backpack[slot];
  trade_mode = 0;
  current_shop = no_shop;
}
