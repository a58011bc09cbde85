#include "inventory/trader_wares.h"

#include <initializer_list>

#include "inventory/trade_state.h"
#include "items/item_properties.h"
#include "items/type_scan.h"

int trader_buys_item(const char *name) {
  if (service_code == 506) return 1;
  int k = item_slot_kind(name);
  auto kind_in = [k](std::initializer_list<int> kinds) {
    for (int v : kinds)
      if (v == k) return true;
    return false;
  };
  int sc = service_code, shop = current_shop;
  if (sc == 10 && k == 4) return 1;
  if ((sc == 333 || sc == 30 || shop == 25) && k == 12) return 1;
  if ((sc == 323 || sc == 334 || shop == 28) &&
      (k == 19 || any_word(name, {"idol", "sceptre", "crucifix"})))
    return 1;
  if (sc == 325 && k == 14) return 1;
  if (sc == 500 && k == 21) return 1;
  if ((sc == 320 || shop == 29 || sc == 11) && kind_in({16, 14, 6, 1})) return 1;
  if (sc == 13 && is_bow_name(name)) return 1;
  if (sc == 24 && kind_in({3, 5, 9, 7, 2, 8})) return 1;
  if ((sc == 40 || shop == 16 || shop == 15 || shop == 24 || shop == 26) && kind_in({3, 5, 9, 7, 2, 4, 8}))
    return 1;
  if (shop == 19 && kind_in({6, 1})) return 1;
  return 0;
}
