// The paid services and the item spells that choose their item on the
// inventory screen. A refusal changes no gold and no item; gold is taken
// only after a 'y'. A spell's mode ends after its first success (the spell
// was paid when it was cast); the paid modes stay until the screen is left.
#include "inventory_screen/item_services.h"

#include <cstdio>
#include <cstring>

#include "actions/repairing.h"
#include "base/utilities.h"
#include "characters/backpack.h"
#include "characters/character.h"
#include "characters/party_state.h"
#include "inventory/acting_creature.h"
#include "inventory/curse_removal.h"
#include "inventory/identification.h"
#include "inventory/item_prices.h"
#include "inventory/spell_items.h"
#include "inventory/trade_list.h"
#include "inventory/trade_state.h"
#include "inventory_screen/inventory_screen.h"
#include "inventory_screen/inventory_view.h"
#include "items/ground_items.h"
#include "items/item_names.h"
#include "items/item_operations.h"
#include "items/item_properties.h"
#include "items/type_scan.h"
#include "spells/spell_table.h"
#include "ui/keys.h"
#include "ui/message_window.h"

namespace {

constexpr int identify_price = 2;
constexpr int enchant_for_gold_limit = 5;  // +5 is the most a smith gives
constexpr int strongest_rechargeable = 6;  // item level from which a wand is refused

bool agreed(const char *question) {
  message_box(question);
  return wait_key(0) == 'y';
}

bool confirmed(const char *question) {
  message_box(question);
  return wait_key(0) != 'n';
}

void spell_mode_done() { inventory_mode = inventory_plain; }

void price_message(const char *pattern, int price) {
  char text[160];
  std::snprintf(text, sizeof text, pattern, price);
  inventory_message(text);
}

// The gold of a paid service: too little is refused, and the price is
// taken only after a 'y'. True when it was paid.
bool paid(int price, const char *too_little, const char *question) {
  if (party_gold < price) {
    price_message(too_little, price);
    return false;
  }
  char text[160];
  std::snprintf(text, sizeof text, question, price);
  if (!agreed(text)) return false;
  party_gold -= price;
  return true;
}

int identify(Item &item) {
  if (!confirmed("Are you sure you want to identify this item? (Y/n)")) return 0;
  if (inventory_mode == inventory_identify_for_gold) {
    if (party_gold < identify_price) {
      inventory_message("You don't have enough money.");
      return 0;
    }
    party_gold -= identify_price;
  } else {
    spell_mode_done();
  }
  copy_text(item.shown_name, item.name);
  mark_item_identified(item.name);
  rebuild_list();
  draw_inventory_screen();
  char text[240];
  std::snprintf(text, sizeof text, "This item is: %.59s.", item.name);
  inventory_message(text);
  return 0;
}

int uncurse(Item &item) {
  if (!is_cursed(item)) {
    inventory_message("This item is not cursed!");
    return 0;
  }
  remove_curse(item);
  spell_mode_done();
  rebuild_list();
  return 0;
}

int repair_by_member(Item &item, const UsePlace &place) {
  if (!item_has_flag(item, FLAG_BROKEN)) {
    inventory_message("This item is not broken!");
    return 0;
  }
  if (in_battle()) {
    inventory_message("Not enough movement points.");
    return 0;
  }
  repair_item(item, place);
  return 1;
}

int repair_for_gold(Item &item) {
  const int cost = item_base_price(item) / 10 + 50;
  if (!item_has_flag(item, FLAG_BROKEN)) {
    inventory_message("This item is not broken!");
    return 0;
  }
  if (!paid(cost, "It costs %d gold pieces to repair this. You don't have that much.",
            "It costs %d coins to repair this. Are you sure? (y/N)"))
    return 0;
  item_remove_flag(item, FLAG_BROKEN);
  rebuild_list();
  return 0;
}

int enchant_for_gold(Item &item) {
  const int cost = clamp_to_int(2 * static_cast<int64_t>(item_base_price(item)) + 8350);
  if (enchantment_level(item.name) >= enchant_for_gold_limit || !can_be_enchanted(item)) {
    inventory_message("This item can not be enchanted anymore.");
    return 0;
  }
  if (!paid(cost, "It costs %d gold pieces to enchant this. You don't have that much.",
            "It costs %d coins to enchant this. Are you sure? (y/N)"))
    return 0;
  raise_enchantment(item);
  rebuild_list();
  return 0;
}

int enchant_item(Item &item) {
  if (!can_be_enchanted(item)) {
    inventory_message("This item can not be enchanted.");
    return 0;
  }
  raise_enchantment(item);
  spell_mode_done();
  rebuild_list();
  return 0;
}

int enchant_weapon(Item &item) {
  if (shown_name_slot_kind(item) != SLOT_WEAPON) {
    inventory_message("This item can not be enchanted!");
    return 0;
  }
  item_add_flag(item, FLAG_ENCHANTED);
  spell_mode_done();
  rebuild_list();
  return 0;
}

int duplicate(Item &item) {
  const Item copy = item;
  if (ground_list_shown()) {
    // The ground list's rows are not record 8's backpack: the copy lies
    // beside the original.
    drop_item_on_ground(copy, inventory_ground_x, inventory_ground_y);
  } else {
    add_item(current_character, copy);
  }
  spell_mode_done();
  rebuild_list();
  return 0;
}

// The wand's spell by the recharge rule: the first suffix in table order,
// and the first record when none occurs.
int recharge_item_level(const char *name) {
  int found = next_spell_in_name(name);
  if (found < 0) found = spells_in_table() > 0 ? 0 : -1;
  return found >= 0 ? spell_item_level(spell_table[found]) : 0;
}

}  // namespace

int perform_item_service(const UsePlace &place) {
  Item *item = selected_item();
  if (!item) return 0;
  switch (inventory_mode) {
    case inventory_identify_for_gold:
    case inventory_identify_spell: return identify(*item);
    case SPELL_UNCURSE: return uncurse(*item);
    case inventory_repair_by_member: return repair_by_member(*item, place);
    case inventory_repair_for_gold: return repair_for_gold(*item);
    case inventory_enchant_for_gold: return enchant_for_gold(*item);
    case SPELL_ENCHANT_ITEM: return enchant_item(*item);
    case SPELL_ENCHANT_WEAPON: return enchant_weapon(*item);
    case SPELL_DUPLICATE_ITEM: return duplicate(*item);
  }
  return 0;
}

void recharge_selected_wand() {
  const Item *row = selected_row();
  if (!row) return;
  const bool for_gold = inventory_mode == inventory_recharge_for_gold;
  if (item_slot_kind(row->name) != SLOT_WAND) {
    inventory_message(for_gold ? "I can't recharge that!" : "That item can not be recharged!");
    return;
  }
  if (!for_gold && !agreed("Are you sure you want to recharge this wand? (y/N)")) return;
  const int level = recharge_item_level(row->name);
  if (level >= strongest_rechargeable) {
    inventory_message("The spell in this wand is too powerful.");
    return;
  }
  if (for_gold && !paid(wand_recharge_cost(*row), "It costs %d coins to recharge this. You don't have that much.",
                         "It costs %d coins to recharge this. Are you sure? (y/N)"))
    return;
  const int16_t charges = static_cast<int16_t>(random(4) + 10 - level);
  trade_list[list_cursor].charges = charges;
  if (Item *wand = backpack_item_of_row(list_cursor)) wand->charges = charges;
  if (for_gold) return;
  spell_mode_done();
  rebuild_list();
  draw_item_list_panel(1);
  read_key();
}
