/*
 * Fills the item-use table with the functions of the actions, so that callers going through the
 * table need not include the action headers.
 */
#include "actions/actions_links.h"

#include "actions/eating_drinking.h"
#include "actions/reading_using.h"
#include "actions/repairing.h"
#include "inventory/item_use_links.h"

void install_item_use() {
  item_use_links.eat_item = eat_item;
  item_use_links.drink_potion = drink_potion;
  item_use_links.read_book = read_book;
  item_use_links.use_item = use_item;
  item_use_links.zap_wand = zap_wand;
  item_use_links.check_orbs_placed = check_orbs_placed;
  item_use_links.repair_item = repair_item;
}
