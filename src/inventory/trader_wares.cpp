/*
 * Decides whether the current trading partner takes an item, from the slot kind of its name and
 * the partner in service_code or current_shop. Each test can only grant, so their order does not
 * affect the answer, and an item that passes none gives 0.
 */
#include "inventory/trader_wares.h"

#include <initializer_list>

#include "bestiary/creature_kinds.h"
#include "inventory/trade_state.h"
#include "items/item_properties.h"
#include "items/type_scan.h"

int trader_buys_item(const char *name) {
  // This partner takes everything, so the name is not even classified.
  if (service_code == kind_hakke) return 1;
  int k = item_slot_kind(name);
  auto kind_in = [k](std::initializer_list<int> kinds) {
    for (int v : kinds)
      if (v == k) return true;
    return false;
  };
  // The shop numbers below are rows of the shop table, not ware kinds: row 25 stocks ware kind 6,
  // the potions.
  int sc = service_code, shop = current_shop;
  if (sc == kind_rolf && k == SLOT_WEAPON) return 1;
  if ((sc == kind_nibon || sc == kind_loran || shop == 25) && k == SLOT_POTION) return 1;
  if ((sc == kind_mukho || sc == kind_raiska || shop == 28) &&
      (k == SLOT_GEM || any_word(name, {"idol", "sceptre", "crucifix"})))
    return 1;
  if (sc == kind_venla && k == SLOT_BOOK) return 1;
  if (sc == kind_henri && k == SLOT_INSTRUMENT) return 1;
  if ((sc == kind_hekla || shop == 29 || sc == kind_abal) && kind_in({SLOT_WAND, SLOT_BOOK, SLOT_RING, SLOT_NECK}))
    return 1;
  if (sc == kind_shiraki && is_bow_name(name)) return 1;
  if (sc == kind_shukari &&
      kind_in({SLOT_ARMOUR, SLOT_SHIELD, SLOT_HELMET, SLOT_GAUNTLETS, SLOT_CLOAK, SLOT_BOOTS}))
    return 1;
  if ((sc == kind_genthar || shop == 16 || shop == 15 || shop == 24 || shop == 26) &&
      kind_in({SLOT_ARMOUR, SLOT_SHIELD, SLOT_HELMET, SLOT_GAUNTLETS, SLOT_CLOAK, SLOT_WEAPON, SLOT_BOOTS}))
    return 1;
  if (shop == 19 && kind_in({SLOT_RING, SLOT_NECK})) return 1;
  return 0;
}
