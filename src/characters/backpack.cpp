// The backpack of a party member and the weight it puts on its carrier.
#include "characters/backpack.h"

#include <cstring>

#include "base/utilities.h"
#include "characters/character.h"
#include "characters/combat_values.h"
#include "characters/worn_effects.h"
#include "items/item_operations.h"
#include "items/item_properties.h"

// Stores, finds and removes items in the 200 backpack slots and weighs what a member carries. A
// slot is empty exactly when its true name starts with a zero byte, and the loops rely on that
// test. Additions end in store_in_backpack and single removals in clear_backpack_slot; both finish
// by recomputing the encumbrance, while the bulk clears and compact_backpack leave that to the
// caller. Index 8 is accepted beside the eight party members.
static Character *character_at(int index) {
  if (index < 0 || index > 8) return nullptr;
  return &characters[index];
}

static int store_in_backpack(int character_index, const Item &item) {
  Character *c = character_at(character_index);
  // A nameless item is refused because its slot would still read as empty.
  if (!c || item.name[0] == 0) return -1;
  for (int i = 0; i < backpack_size; i++) {
    if (c->backpack[i].name[0] != 0) continue;
    c->backpack[i] = item;
    update_encumbrance(*c);
    return 0;
  }
  return -1;
}

int add_item_by_names(int character_index, const char *true_name, const char *shown_name) {
  if (!true_name || true_name[0] == 0) return -1;
  return store_in_backpack(character_index, make_item(true_name, shown_name, 0));
}

int add_item(int character_index, Item item) { return store_in_backpack(character_index, item); }

void add_item_to_current_character(const char *true_name, const char *shown_name) {
  add_item_by_names(current_character, true_name, shown_name);
}

int backpack_full(Character &character) {
  int used = 0;
  for (const Item &item : character.backpack)
    if (item.name[0] != 0) used++;
  // At 199 items give_item_to_party passes the member over, although add_item would still fill the
  // last slot.
  return used >= 199 ? 1 : 0;
}

int find_backpack_item(int character_index, const char *text) {
  Character *c = character_at(character_index);
  if (!c) return -1;
  int found = -1;
  // No early exit, so the last match wins: matches in slots 3 and 17 give 17.
  for (int i = 0; i < backpack_size; i++)
    if (c->backpack[i].name[0] != 0 && contains_nocase(c->backpack[i].name, text)) found = i;
  return found;
}

// One call closes one gap. With slots 2 and 5 empty, the items from 3 on move down, and the second
// gap remains, now at slot 4.
static void close_lowest_gap(Character &c) {
  int gap = -1;
  for (int i = 0; i < backpack_size - 1; i++)
    if (c.backpack[i].name[0] == 0) {
      gap = i;
      break;
    }
  if (gap < 0) return;
  for (int j = gap; j < backpack_size - 1; j++) c.backpack[j] = c.backpack[j + 1];
  // After the shift slots 198 and 199 hold the same item; clearing the last one keeps it from
  // being duplicated.
  clear_item(c.backpack[backpack_size - 1]);
}

void compact_backpack(int character_index) {
  // Translated before the range check, so an unusable current_character is still rejected.
  if (character_index == 999) character_index = current_character;
  if (Character *c = character_at(character_index)) close_lowest_gap(*c);
}

void clear_backpack_slot(Character &character, int slot) {
  if (slot < 0 || slot >= backpack_size) return;
  character.backpack[slot].name[0] = 0;
  character.backpack[slot].shown_name[0] = 0;
  character.backpack[slot].charges = 0;
  close_lowest_gap(character);
  update_encumbrance(character);
}

void clear_backpack(int character_index) {
  Character *c = character_at(character_index);
  if (!c) return;
  // Only the names go; charges stay behind in the emptied slots.
  for (Item &item : c->backpack) {
    item.name[0] = 0;
    item.shown_name[0] = 0;
  }
}

void clear_all_backpack_slots(Character &character) {
  for (Item &item : character.backpack) clear_item(item);
}

int remove_item_from_party(const char *text, int remove) {
  for (int member = 0; member < 8; member++) {
    int slot = find_backpack_item(member, text);
    if (slot == -1) continue;
    if (remove == 1) clear_backpack_slot(characters[member], slot);
    return 1;
  }
  return 0;
}

// Empty party slots ("#NOTHING") of a one-character game are skipped: the
// player can never reach what lands there.
int give_item_to_party(const char *true_name, const char *shown_name) {
  // With current_character 6 the order is 6, 7, 0 and so on to 5; a value outside 0..7 starts at
  // 0.
  int start = current_character >= 0 && current_character <= 7 ? current_character : 0;
  for (int n = 0; n < 8; n++) {
    int member = (start + n) % 8;
    if (is_empty_party_slot(member)) continue;
    if (backpack_full(characters[member])) continue;
    // The first member with room settles the result; a failed add is not tried on the next one.
    return add_item(member, make_item(true_name, shown_name, 0)) == 0 ? 1 : 0;
  }
  return 0;
}

static int weight_of(const Character &c) {
  int total = 0, used = 0;
  for (const Item &item : c.backpack) {
    if (item.name[0] == 0) continue;
    total += item_weight(item.name);
    used++;
  }
  // Whole tens only: 25 backpack items add 2. Worn items are not in this count.
  total += used / 10;
  for (const Item &item : c.worn)
    if (item.name[0] != 0) total += item_weight(item.name);
  return total;
}

int carried_weight(int character_index) {
  Character *c = character_at(character_index);
  return c ? weight_of(*c) : 0;
}

void update_encumbrance(Character &character) {
  // The record itself is weighed, so a copy outside the party table works too.
  int weight = weight_of(character);
  int capacity = character.carrying_capacity();
  double value = 0.0;
  if (weight > capacity) value = 1.0;
  // Integer division sets the second step: for capacity 101 it is 151, so weights 102..151 give
  // 1.0 and 152 or more give 2.0.
  if (weight > (3 * capacity) / 2) value = 2.0;
  character.values[VALUE_ENCUMBRANCE] = value;
}

void after_equipment_change() {
  if (current_character < 0 || current_character > 8) return;
  Character &c = characters[current_character];
  rescale_hit_points_and_mana();
  apply_worn_item_effects(c);
  inventory_shown_armour_class = armour_class_bonus(current_character);
  inventory_shown_defence_bonus = defence_bonus(current_character);
  update_encumbrance(c);
}
