// Putting on and taking off. A cursed item goes on freely and then stays;
// an item pushed out of a hand or out of its slot always finds room in the
// backpack, or the exchange is refused before anything moves.
#include "inventory_screen/equipping.h"

#include <cstdio>

#include "base/utilities.h"
#include "characters/backpack.h"
#include "characters/character.h"
#include "inventory/acting_creature.h"
#include "inventory/trade_list.h"
#include "inventory_screen/inventory_screen.h"
#include "inventory_screen/inventory_view.h"
#include "items/item_names.h"
#include "items/item_operations.h"
#include "items/item_properties.h"
#include "ui/keys.h"
#include "ui/message_window.h"

namespace {

// Applies to arrows and bolts separately, as each has its own counter.
constexpr int quiver_capacity = 20;
constexpr const char *no_room = "There's no room in %s's backpack.";

// Ties a kind of item to the worn slot that must be free of a curse before the kind goes on, and
// to the refusal shown otherwise.
struct CurseTest {
  int kind;
  int slot;
  const char *message;
};

// Weapons and rings have no test, whichever hand is chosen afterwards.
const CurseTest curse_tests[] = {
    {SLOT_HELMET, WORN_HELMET, "You can't. Your current helmet seems to be cursed."},
    {SLOT_NECK, WORN_NECK, "You can't. Your current amulet seems to be cursed."},
    {SLOT_CLOAK, WORN_CLOAK, "You can't. Your current cloak seems to be cursed."},
    {SLOT_ARMOUR, WORN_ARMOUR, "You can't. Your current armour seems to be cursed."},
    {SLOT_SHIELD, WORN_LEFT_HAND, "You can't. Your current shield seems to be cursed."},
    {SLOT_GAUNTLETS, WORN_GAUNTLETS, "You can't. Your current gauntlets seem to be cursed."},
    {SLOT_BOOTS, WORN_BOOTS, "You can't. Your current boots seem to be cursed."},
};

Character &shown() { return characters[current_character]; }

// An empty name is what marks a slot as free; the other fields keep their old values and must not
// be read as an item.
void empty_names(Item &item) {
  item.name[0] = 0;
  item.shown_name[0] = 0;
}

// The name test alone is not enough: the shown name must also class the item as a weapon. An empty
// hand gives false.
bool needs_two_hands(const Item &item) {
  return item.name[0] != 0 && requires_two_hands(item.name) && shown_name_slot_kind(item) == SLOT_WEAPON;
}

// The hand that a new item in this hand slot may push empty; -1 for the others.
int other_hand(int slot) {
  if (slot == WORN_RIGHT_HAND) return WORN_LEFT_HAND;
  if (slot == WORN_LEFT_HAND) return WORN_RIGHT_HAND;
  return -1;
}

// Slots whose change alters the member's values at once.
bool recomputed_on_removal(int slot) {
  // The left hand counts here but not on wearing; equip recomputes once more at its end, which
  // covers the remaining slots.
  return slot == WORN_NECK || slot == WORN_LEFT_HAND || slot == WORN_RIGHT_RING || slot == WORN_LEFT_RING;
}
bool recomputed_on_wearing(int slot) {
  return slot == WORN_NECK || slot == WORN_RIGHT_RING || slot == WORN_LEFT_RING;
}

int free_backpack_slots(const Character &c) {
  int free = 0;
  for (const Item &item : c.backpack)
    if (item.name[0] == 0) free++;
  return free;
}

int ask_hand() {
  message_box("Choose hand: (r)ight or (l)eft");
  return wait_key(2);
}

// Asks the player for a hand when the kind is a weapon, shield or ring, so call it once per
// exchange. Gives -1 for any answer but r or l, and for kinds that are not worn, such as arrows.
int target_slot(int kind) {
  switch (kind) {
    case SLOT_HELMET: return WORN_HELMET;
    case SLOT_NECK: return WORN_NECK;
    case SLOT_CLOAK: return WORN_CLOAK;
    case SLOT_ARMOUR: return WORN_ARMOUR;
    case SLOT_GAUNTLETS: return WORN_GAUNTLETS;
    case SLOT_BOOTS: return WORN_BOOTS;
    case SLOT_WEAPON:
    case SLOT_SHIELD: {
      int answer = ask_hand();
      return answer == 'r' ? WORN_RIGHT_HAND : answer == 'l' ? WORN_LEFT_HAND : -1;
    }
    case SLOT_RING: {
      int answer = ask_hand();
      return answer == 'r' ? WORN_RIGHT_RING : answer == 'l' ? WORN_LEFT_RING : -1;
    }
  }
  return -1;
}

// What equip_item did: put the item on, changed nothing, or refused.
constexpr int item_put_on = 1;
constexpr int nothing_put_on = 0;
// Kept apart from nothing_put_on because only this outcome spares the member's points in battle.
constexpr int refused_for_room = -1;

// Takes the item by value, since its backpack slot is emptied before the item is worn. The slot
// emptied is the one under list_cursor, so the item passed must be a copy of that row's.
int equip(Item item) {
  Character &c = shown();
  const int slot = target_slot(item_slot_kind(item.name));
  Item *own = backpack_item_of_row(list_cursor);
  if (slot < 0 || !own) {
    after_equipment_change();
    return nothing_put_on;
  }
  const int other = other_hand(slot);
  // The other hand is emptied when either the new item or the one it holds needs both hands: a
  // two-handed sword put in the right hand pushes out a shield on the left.
  const bool pushes_other = other >= 0 && c.worn[other].name[0] != 0 &&
                            (needs_two_hands(item) || needs_two_hands(c.worn[other]));
  // With a weapon and a shield both going back the count is 2; a full backpack offers only the
  // item's own slot, 0 + 1, so the exchange is refused.
  const int going_back = (c.worn[slot].name[0] != 0 ? 1 : 0) + (pushes_other ? 1 : 0);
  // The item's own slot is the one room the exchange frees; a second item
  // pushed out needs another, or it would be lost.
  if (going_back > free_backpack_slots(c) + 1) {
    inventory_message_named(no_room, c.name);
    after_equipment_change();
    return refused_for_room;
  }
  // Must come before add_item, which may need this very slot for the item coming off.
  empty_names(*own);
  if (c.worn[slot].name[0] != 0) {
    add_item(current_character, c.worn[slot]);
    empty_names(c.worn[slot]);
    if (recomputed_on_removal(slot)) after_equipment_change();
  }
  c.worn[slot] = item;
  if (recomputed_on_wearing(slot)) after_equipment_change();
  if (pushes_other) {
    add_item(current_character, c.worn[other]);
    empty_names(c.worn[other]);
  }
  after_equipment_change();
  return item_put_on;
}

// Moves as many missiles as fit and leaves the rest in the stack: with 12 in the quiver, a stack
// of 15 finds room for 8, the quiver reaches 20 and "7 arrows" stays in the backpack.
int fill_quiver(Item &own, int kind) {
  Character &c = shown();
  int32_t &quiver = kind == SLOT_ARROWS ? c.arrows : c.bolts;
  const Item copy = own;
  const int n = parse_small_count(own.name);
  // A stack without a readable count would vanish into an empty quiver.
  if (n < 1) return inventory_unchanged;
  int room = quiver_capacity - quiver;
  if (room < 0) room = 0;
  int added = n;
  if (n > room) {
    char rest[60];
    std::snprintf(rest, sizeof rest, kind == SLOT_ARROWS ? "%d arrows" : "%d bolts", n - room);
    copy_text(own.name, rest);
    copy_text(own.shown_name, rest);
    added = room;
  } else {
    empty_names(own);
  }
  quiver += added;
  // Missiles have no target slot, so this call wears nothing and only refreshes the values.
  equip(copy);
  compact_backpack(999);
  rebuild_list_after(ListChange::row_taken, trade_list_count);
  // A quiver that was already full takes nothing and costs no point.
  if (in_battle() && added != 0) spend_acting_points(1);
  return inventory_stays;
}

// Both ends of each range count: 30, 35 and 40 are reset, 41 is kept.
bool charges_reset_when_taken_off(int charges) {
  return (charges >= 30 && charges <= 40) || (charges >= 60 && charges <= 70) || (charges >= 90 && charges <= 100);
}

}  // namespace

// Folds a refusal and a declined question into 0; the item must still be the one under
// list_cursor.
int equip_item(Item item) { return equip(item) == item_put_on ? 1 : 0; }

int put_on_selected_item() {
  if (in_battle() && acting_points() < 1) {
    inventory_message("Not enough movement points.");
    return inventory_stays;
  }
  Item *own = backpack_item_of_row(list_cursor);
  if (!own || !party_member_shown()) return inventory_unchanged;
  const Item item = *own;
  const int kind = item_slot_kind(item.name);
  for (const CurseTest &test : curse_tests) {
    if (test.kind != kind) continue;
    Item &worn = shown().worn[test.slot];
    // Each kind stands once in the table, so the search can stop here.
    if (worn.name[0] == 0 || !is_cursed(worn)) break;
    show_as_cursed(worn);
    draw_inventory_screen();
    inventory_message(test.message);
    return inventory_stays;
  }
  // Relies on the order of the SLOT_ numbers: a kind added between these two would be treated as
  // wearable.
  if (kind >= SLOT_NECK && kind <= SLOT_HELMET) {
    const int done = equip(item);
    // The pack is compacted before the list is rebuilt because rows store backpack slot numbers,
    // which compacting can change.
    compact_backpack(999);
    rebuild_list_after(ListChange::row_taken, trade_list_count);
    // A put-on costs all that is left, even when the question was turned down.
    if (in_battle() && done != refused_for_room) spend_all_acting_points();
    return inventory_stays;
  }
  if (kind == SLOT_ARROWS || kind == SLOT_BOLTS) return fill_quiver(*own, kind);
  return inventory_unchanged;
}

int take_off_selected_item() {
  if (in_battle() && acting_points() < 1) {
    inventory_message("Not enough movement points.");
    return inventory_stays;
  }
  // The cursor indexes equipment_line_slots, so it is checked before the lookup.
  if (!party_member_shown() || equipment_cursor < 0 || equipment_cursor >= equipment_lines)
    return inventory_unchanged;
  Character &c = shown();
  Item &worn = c.worn[equipment_line_slots[equipment_cursor]];
  if (worn.name[0] == 0) return inventory_unchanged;
  if (is_cursed(worn)) {
    show_as_cursed(worn);
    draw_inventory_screen();
    inventory_message("You can't. It seems to be cursed.");
    return inventory_stays;
  }
  // Checked before anything moves: the item is erased from its worn slot after add_item, so it
  // needs a free place first.
  if (backpack_full(c)) {
    inventory_message_named(no_room, c.name);
    return inventory_stays;
  }
  if (charges_reset_when_taken_off(worn.charges)) worn.charges = 0;
  add_item(current_character, worn);
  empty_names(worn);
  after_equipment_change();
  compact_backpack(999);
  rebuild_list();
  // Taking off costs one point, while putting on a worn item spends all that are left.
  if (in_battle()) spend_acting_points(1);
  return inventory_stays;
}
