// A party member's backpack: adding, finding, removing and compacting items,
// giving things to the party, and the weight carried with its encumbrance.
#pragma once

#include <cstdint>

#include "items/item.h"

struct Character;

// 0 when stored in the first empty slot, -1 when the name is "" or no slot is empty.
int add_item_by_names(int character_index, const char *true_name, const char *shown_name);
int add_item(int character_index, Item item);
// add_item_by_names for current_character.
void add_item_to_current_character(const char *true_name, const char *shown_name);

// 1 when 199 or more of the 200 slots are used.
int backpack_full(Character &character);
// The highest slot whose true name contains the text (case-blind), -1 if none.
int find_backpack_item(int character_index, const char *text);
// Closes the lowest gap among slots 0..198 (999 = current_character).
void compact_backpack(int character_index);
// Empties the slot, compacts, updates the encumbrance.
void clear_backpack_slot(Character &character, int slot);
// Both names of all 200 slots "".
void clear_backpack(int character_index);
// clear_item on all 200 slots.
void clear_all_backpack_slots(Character &character);

// 1 when a member 0..7 carries an item whose true name contains the text;
// with remove 1 the first such member loses its last such item.
int remove_item_from_party(const char *text, int remove);
// 1 when a member (from current_character on, wrapping) took the item, 0 when all are full.
int give_item_to_party(const char *true_name, const char *shown_name);

// Whole pounds carried: backpack, one pound per ten items, worn items.
int carried_weight(int character_index);
// The encumbrance value 0.0, 1.0 or 2.0 from the carried weight and capacity.
void update_encumbrance(Character &character);
// After an item was put on or taken off by current_character; sets the two
// figures below.
void after_equipment_change();
// The "AC:" and "DB:" figures the inventory screen shows for the member:
// inventory_shown_armour_class and inventory_shown_defence_bonus
// (characters/character_state.h).

#include "characters/character_state.h"
