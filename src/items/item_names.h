// Identified item kinds, the names items are shown under, and the name rules
// of cursing and enchanting.
#pragma once

#include <cstdint>
#include <string>

#include "items/item.h"

constexpr int identified_name_capacity = 2000;
constexpr int identified_name_size = 50;

// identified_item_names, the identified kinds by true name, is in the state
// record (items/item_state.h).

void clear_identified_item_names();
// Adds the kind to the table: 1 when added, 0 when it is there already or
// too long for an entry. (mark_item_identified also shows it where it lies.)
int record_identified_name(const char *true_name);
int is_item_identified(const Item &item);
// Identified kinds show their true names on the level's ground items.
void apply_identified_names_to_ground();
void refresh_shown_name(Item &item);
// The shown name with the words of the flag codes ("Broken ", "Flaming " ...).
std::string item_display_name(const Item &item);
// The plural text of a shown name for a count (cut to 59 characters).
std::string plural_item_name(const char *shown_name, int count);

// "Cursed %s" shown name for a cursed item that does not show it yet.
void show_as_cursed(Item &item);
// "+N" one higher, or "+1 " put before the true name.
void raise_enchantment(Item &item);
// 0..20: the highest "+N" the name contains.
int enchantment_level(const char *name);
int can_be_enchanted(const Item &item);

#include "items/item_state.h"
