#include "autoplay/gear_shopping.h"
#include "autoplay/play_helpers.h"

#include <allegro.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "characters/backpack.h"
#include "characters/character.h"
#include "characters/classes.h"
#include "characters/party_state.h"
#include "inventory/item_prices.h"
#include "inventory/shops.h"
#include "inventory/trade_list.h"
#include "inventory/trade_state.h"
#include "inventory/trader_wares.h"
#include "inventory_screen/inventory_screen.h"
#include "items/item_combat.h"
#include "items/item_properties.h"
#include "support/road_party.h"

namespace autoplay {

namespace {

constexpr int outside_table_shop = 666;  // a trader outside the shop table: half as dear again
constexpr int ammunition_wanted = 60;    // an archer's quiver and two stacks more
constexpr int members = 8;


bool living(const Character &c) { return c.name[0] && std::strcmp(c.name, "#NOTHING") != 0 && c.dead == 0; }

// The worn slot a ware of the kind goes to, or -1 for the kinds a fighter
// doesn't wear.
int worn_slot(int kind) {
  switch (kind) {
    case SLOT_HELMET: return WORN_HELMET;
    case SLOT_CLOAK: return WORN_CLOAK;
    case SLOT_ARMOUR: return WORN_ARMOUR;
    case SLOT_GAUNTLETS: return WORN_GAUNTLETS;
    case SLOT_BOOTS: return WORN_BOOTS;
    case SLOT_SHIELD: return WORN_LEFT_HAND;
    case SLOT_WEAPON: return WORN_RIGHT_HAND;
    default: return -1;
  }
}

bool ranged_class(int w) { return w == WEAPON_BOW || w == WEAPON_CROSSBOW; }

constexpr int weapon_classes = 11;  // sword .. dagger

int weapon_skill(Character &c, int w) { return c.get_skill(tool_support::skill_of_weapon_class(w)); }

int best_weapon_skill(Character &c) {
  int best = 0;
  for (int w = 0; w < weapon_classes; ++w) best = std::max(best, weapon_skill(c, w));
  return best;
}

// A weapon's worth in the member's hands: its damage value three times
// over and his skill in its class above the common hundred, as the damage
// of a blow or a shot counts them.
constexpr int skill_base = 100;
int weapon_value(Character &c, const char *name) {
  const int w = weapon_class(name);
  const int skill_share = ranged_class(w) ? 8 : 6;
  return 3 * artefact_weapon_bonus(name) + (weapon_skill(c, w) - skill_base) / skill_share;
}

// A shield by a one-handed weapon of the close fight; not the mage's,
// whose hands are for his art.
bool shield_bearer(Character &c) {
  const char *weapon = c.worn[WORN_RIGHT_HAND].name;
  return c.class_index != CLASS_MAGE && !requires_two_hands(weapon) && !ranged_class(weapon_class(weapon));
}

// What a piece of armour (a shield among them) adds: its armour class and
// its defence.
int protection(const Item &item) { return item.name[0] ? armour_value(item, 1) + item_armour(item, 1) : 0; }

int ammunition(const Character &c, bool bolts) {
  int n = bolts ? c.bolts : c.arrows;
  for (const Item &item : c.backpack)
    if (item.name[0] && item_slot_kind(item.name) == (bolts ? SLOT_BOLTS : SLOT_ARROWS)) n += std::atoi(item.name);
  return n;
}

// How much better the member fights with the ware than with what he wears
// in its place (damage points for a weapon, armour and defence for the
// rest); 0 when he is no better off.
int gain(int m, const Item &ware) {
  Character &c = characters[m];
  const int kind = item_slot_kind(ware.name);
  if (is_cursed(ware)) return 0;
  const int w_new = weapon_class(ware.name);
  const int w_old = weapon_class(c.worn[WORN_RIGHT_HAND].name);
  if (kind == SLOT_ARROWS || kind == SLOT_BOLTS) {
    // Arrows for the bows, bolts for the crossbows.
    const bool bolts = kind == SLOT_BOLTS;
    if (w_old != (bolts ? WEAPON_CROSSBOW : WEAPON_BOW) || ammunition(c, bolts) >= ammunition_wanted) return 0;
    return ammunition_wanted - ammunition(c, bolts);
  }
  const int slot = worn_slot(kind);
  if (slot < 0) return 0;
  const Item &old = c.worn[slot];
  // A cursed piece stays where it is (a weapon in hand is no such piece).
  if (slot != WORN_RIGHT_HAND && is_cursed(old)) return 0;
  if (slot == WORN_RIGHT_HAND) {
    // A weapon that hits harder in his hands (his skill in its class
    // counted as the damage counts it), not one that pushes his shield off;
    // a bow or crossbow only for the one whose best skill shoots it, and
    // no weapon of the close fight in place of it.
    if (requires_two_hands(ware.name) && c.worn[WORN_LEFT_HAND].name[0] && !requires_two_hands(old.name)) return 0;
    const int best = best_weapon_skill(c);
    if (ranged_class(w_new) && weapon_skill(c, w_new) < best) return 0;
    if (!ranged_class(w_new) && old.name[0] && ranged_class(w_old)) return 0;
    const int g = weapon_value(c, ware.name) - (old.name[0] ? weapon_value(c, old.name) : 0);
    return g > 0 ? g : 0;
  }
  if (slot == WORN_LEFT_HAND) {
    // A shield for the one who carries one, in place of it.
    if (old.name[0] ? shown_name_slot_kind(old) != SLOT_SHIELD : !shield_bearer(c)) return 0;
  }
  const int g = protection(ware) - protection(old);
  return g > 0 ? g : 0;
}

// The loot a member carries that the keeper buys: gear of the kinds worn
// that no member fights better with, no artefact.
bool wanted(const Item &item) {
  for (int m = 0; m < members; ++m)
    if (living(characters[m]) && gain(m, item) > 0) return true;
  return false;
}

bool loot(const Item &item) {
  if (!item.name[0] || is_artefact(item) || worn_slot(item_slot_kind(item.name)) < 0 || wanted(item)) return false;
  return trader_buys_item(item.name) == 1;
}

int loot_row() {
  for (int r = 0; r < trade_list_count && r < trade_list_capacity; ++r)
    if (trade_list[r].name[0] && loot(trade_list[r])) return r;
  return -1;
}

bool carries_loot(int m) {
  for (const Item &item : characters[m].backpack)
    if (loot(item)) return true;
  return false;
}

// The ware's price as the buying takes it.
int price(const Item &ware) {
  const int p = item_price(ware.name, ware.charges);
  if (current_shop == outside_table_shop) return (3 * p) / 2;
  if (current_shop < 0 || current_shop >= shop_count) return p;
  return static_cast<int>(p * shops[current_shop].price_factor);
}

// The member's weight with the ware bought and what it replaces sold (on a
// shopkeeper's screen, when he buys it).
bool carries(int m, const Item &ware, bool selling = true) {
  Character &c = characters[m];
  const int slot = worn_slot(item_slot_kind(ware.name));
  const Item *old = slot >= 0 ? &c.worn[slot] : nullptr;
  const int off = selling && old && old->name[0] && loot(*old) ? item_weight(old->name) : 0;
  const int change = item_weight(ware.name) - off;
  return change <= 0 || carried_weight(m) + change <= c.carrying_capacity();
}

bool takes(int m) {
  Character &c = characters[m];
  return living(c) && !backpack_full(c) && c.within_double_capacity();
}

// The purchase under way: the ware bought for the member, then worn by him
// and what it replaced sold, then back to the wares.
struct Purchase {
  int member = -1;
  std::string ware;
  bool shown = false;  // the member on the screen
  bool worn = false;
};
Purchase purchase;
// The members whose loot was offered on this visit.
bool offered[members] = {};
// The visit's figures: the gold spent on wares and brought by the loot.
bool visiting = false;
int spent = 0, earned = 0, bought = 0, sold = 0, gold_before = 0;

// The purse's change since the last look: a ware bought or loot sold.
void count_gold() {
  if (party_gold < gold_before) spent += gold_before - party_gold, ++bought;
  if (party_gold > gold_before) earned += party_gold - gold_before, ++sold;
  gold_before = party_gold;
}

int row_named(const std::string &name) {
  for (int r = 0; r < trade_list_count && r < trade_list_capacity; ++r)
    if (name == trade_list[r].name) return r;
  return -1;
}

bool carries_named(int m, const std::string &name) {
  for (const Item &item : characters[m].backpack)
    if (name == item.name) return true;
  return false;
}


// Back from a member to the wares: the comma steps back through the members
// to the keeper's record, which follows the first.
void back_to_wares(std::vector<int> &b) {
  for (int i = 0; i <= current_character; ++i) send(b, KEY_COMMA, ',');
  purchase = Purchase();
}

// A member on the keeper's screen: the ware he bought put on, then his loot
// sold.
void member_keys(std::vector<int> &b) {
  const int m = current_character;
  if (equipment_focus != 0) {
    send(b, KEY_TAB, '\t');
    return;
  }
  if (purchase.member == m && !purchase.worn) {
    const int row = row_named(purchase.ware);
    const int kind = item_slot_kind(purchase.ware.c_str());
    if (row < 0 || kind == SLOT_ARROWS || kind == SLOT_BOLTS) {
      purchase.worn = true;
    } else {
      if (!cursor_on_row(b, row)) return;
      send(b, KEY_SPACE, ' ');
      // "Choose hand: (r)ight or (l)eft": the weapon right, the shield left.
      if (kind == SLOT_WEAPON) send(b, KEY_R, 'r');
      if (kind == SLOT_SHIELD) send(b, KEY_L, 'l');
      purchase.worn = true;
      return;
    }
  }
  // Gear he carries that he fights better with is put on first.
  for (int r = 0; r < trade_list_count && r < trade_list_capacity; ++r) {
    const Item &item = trade_list[r];
    if (!item.name[0] || worn_slot(item_slot_kind(item.name)) < 0 || gain(m, item) <= 0 || !carries(m, item)) continue;
    if (!cursor_on_row(b, r)) return;
    const int kind = item_slot_kind(item.name);
    send(b, KEY_SPACE, ' ');
    if (kind == SLOT_WEAPON) send(b, KEY_R, 'r');
    if (kind == SLOT_SHIELD) send(b, KEY_L, 'l');
    return;
  }
  const int row = loot_row();
  if (row >= 0) {
    if (!cursor_on_row(b, row)) return;
    send(b, KEY_S, 's');
    send(b, KEY_Y, 'y');  // "I'd pay ... Okay? (y/N)"
    return;
  }
  back_to_wares(b);
}

// The best purchase on the wares: the ware and its member, by how much
// better he fights with it.
bool best_purchase(int kept, bool ammunition_only, int &best_row, int &best_member) {
  int best = 0, best_price = 0;
  best_row = best_member = -1;
  for (int r = 0; r < trade_list_count && r < trade_list_capacity; ++r) {
    const Item &ware = trade_list[r];
    if (!ware.name[0]) continue;
    const int kind = item_slot_kind(ware.name);
    if (ammunition_only && kind != SLOT_ARROWS && kind != SLOT_BOLTS) continue;
    const int p = price(ware);
    if (p > party_gold - kept) continue;
    for (int m = 0; m < members; ++m) {
      if (!takes(m) || !carries(m, ware)) continue;
      const int g = gain(m, ware);
      if (g > best || (g == best && g > 0 && p < best_price)) {
        best = g;
        best_price = p;
        best_row = r;
        best_member = m;
      }
    }
  }
  return best_row >= 0;
}

}  // namespace

void reset_gear_shopping() {
  purchase = Purchase();
  visiting = false;
  for (bool &o : offered) o = false;
}

bool gear_trade_keys(std::vector<int> &b, int kept, bool ammunition_only) {
  if (!visiting) {
    visiting = true;
    spent = earned = bought = sold = 0;
    gold_before = party_gold;
  }
  count_gold();
  if (current_character >= 0 && current_character < members) {
    member_keys(b);
    return true;
  }
  // The member a purchase went to is shown, to wear it.
  if (purchase.member >= 0 && !purchase.shown) {
    purchase.shown = true;
    if (carries_named(purchase.member, purchase.ware)) {
      send(b, KEY_1 + purchase.member, '1' + purchase.member);
      return true;
    }
    purchase = Purchase();
  }
  // First the loot sold, for the gold it brings.
  for (int m = 0; m < members; ++m)
    if (!offered[m] && living(characters[m]) && carries_loot(m)) {
      offered[m] = true;
      send(b, KEY_1 + m, '1' + m);
      return true;
    }
  int row = -1, member = -1;
  if (!best_purchase(kept, ammunition_only, row, member)) {
    send(b, KEY_ESC, 27);
    std::printf("autoplay:   %d wares bought for %d gold, %d pieces of loot sold for %d\n", bought, spent, sold, earned);
    reset_gear_shopping();
    return false;
  }
  // The receiver strip steps with the right arrow.
  if (transfer_target != member) {
    for (int i = 0, n = (member - transfer_target + members) % members; i < n; ++i) send(b, KEY_RIGHT, 0);
    return true;
  }
  if (!cursor_on_row(b, row)) return true;
  purchase = Purchase();
  purchase.member = member;
  purchase.ware = trade_list[row].name;
  send(b, KEY_SPACE, ' ');
  send(b, KEY_Y, 'y');  // "That costs ... Do you want to buy it? (y/N)"
  return true;
}

namespace {

// The gear passed from the member who carries it to the one who wears it.
struct Dressing {
  bool wanted = false, open = false;
  int carrier = -1, receiver = -1;
  std::string item;
  bool passed = false, shown = false, worn = false;
  int moves = 0;
};
Dressing dressing;
constexpr int dressing_move_bound = 60;  // the moves of one dressing, at most

// The gear in a pack that makes the most of a member (himself or another).
bool best_dressing(int &carrier, int &receiver, std::string &item) {
  int best = 0;
  for (int c = 0; c < members; ++c) {
    if (!living(characters[c])) continue;
    for (const Item &it : characters[c].backpack) {
      if (!it.name[0] || worn_slot(item_slot_kind(it.name)) < 0) continue;
      for (int r = 0; r < members; ++r) {
        if (!living(characters[r]) || (r != c && !takes(r)) || !carries(r, it, false)) continue;
        const int g = gain(r, it);
        if (g > best) {
          best = g;
          carrier = c;
          receiver = r;
          item = it.name;
        }
      }
    }
  }
  return best > 0;
}

}  // namespace

void request_dressing() {
  dressing = Dressing();
  dressing.wanted = true;
}

void reset_dressing() { dressing = Dressing(); }

bool dressing_keys(std::vector<int> &b) {
  if (!dressing.wanted) return false;
  Dressing next;
  next.wanted = true;
  next.moves = dressing.moves + 1;
  if (next.moves > dressing_move_bound || !best_dressing(next.carrier, next.receiver, next.item)) {
    dressing = Dressing();
    return false;
  }
  next.passed = next.carrier == next.receiver;
  next.shown = next.passed;
  next.open = true;
  dressing = next;
  if (current_character != dressing.carrier) send(b, KEY_1 + dressing.carrier, '1' + dressing.carrier);
  send(b, KEY_I, 'i');
  return true;
}

bool dressing_inventory_keys(std::vector<int> &b) {
  if (!dressing.open) return false;
  const int at = current_character;
  if (dressing.worn || at < 0 || at >= members || at != (dressing.passed ? dressing.receiver : dressing.carrier)) {
    send(b, KEY_ESC, 27);
    dressing.open = false;
    return true;
  }
  if (equipment_focus != 0) {
    send(b, KEY_TAB, '\t');
    return true;
  }
  const int row = row_named(dressing.item);
  if (row < 0) {
    send(b, KEY_ESC, 27);
    dressing.open = false;
    return true;
  }
  if (!dressing.passed) {
    if (transfer_target != dressing.receiver) {
      for (int i = 0, n = (dressing.receiver - transfer_target + members) % members; i < n; ++i) send(b, KEY_RIGHT, 0);
      return true;
    }
    if (!cursor_on_row(b, row)) return true;
    send(b, KEY_T, 't');
    // The receiver shown, to wear it.
    send(b, KEY_1 + dressing.receiver, '1' + dressing.receiver);
    dressing.passed = true;
    return true;
  }
  if (!cursor_on_row(b, row)) return true;
  const int kind = item_slot_kind(dressing.item.c_str());
  send(b, KEY_SPACE, ' ');
  if (kind == SLOT_WEAPON) send(b, KEY_R, 'r');
  if (kind == SLOT_SHIELD) send(b, KEY_L, 'l');
  dressing.worn = true;
  std::printf("autoplay:   %s wears %s again\n", characters[dressing.receiver].name, dressing.item.c_str());
  return true;
}

void report_gear(const char *when) {
  std::printf("autoplay: gear %s (gold %d):\n", when, static_cast<int>(party_gold));
  for (int m = 0; m < members; ++m) {
    const Character &c = characters[m];
    if (!c.name[0] || std::strcmp(c.name, "#NOTHING") == 0) continue;
    std::printf("autoplay:   %-8s", c.name);
    static const int shown[] = {WORN_RIGHT_HAND, WORN_LEFT_HAND, WORN_ARMOUR, WORN_HELMET,
                                WORN_CLOAK,      WORN_GAUNTLETS, WORN_BOOTS};
    for (int slot : shown)
      if (c.worn[slot].name[0]) std::printf(" %s;", c.worn[slot].name);
    std::printf(" arrows %d, bolts %d\n", ammunition(c, false), ammunition(c, true));
  }
  std::fflush(stdout);
}

}  // namespace autoplay
