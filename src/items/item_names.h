// Identified item kinds, the names items are shown under, the stacked rows
// of the inventory list, and the name rules of cursing and enchanting.
#pragma once

#include <cstdint>
#include <string>

#include "items/item.h"

constexpr int identified_name_capacity = 2000;
constexpr int identified_name_size = 50;
constexpr int trade_list_capacity = 200;

// The identified kinds by true name; "" = free. Saved raw (100000 bytes).
extern char identified_item_names[identified_name_capacity][identified_name_size];
static_assert(sizeof(identified_item_names) == 100000);

struct TradeListInfo {
  int32_t base_price;
  int32_t identified;
  int32_t recharge_kind;
  int32_t looks_unidentified;
};

// Rows of the inventory list: x holds the source slot, y the stack count.
extern Item trade_list[trade_list_capacity];
extern TradeListInfo trade_list_info[trade_list_capacity];
extern int32_t trade_list_count;
// 1 when the list was built for a party member, 0 for record 8.
extern int32_t trade_list_of_member;

void clear_identified_item_names();
// Adds the kind and shows it on the level's ground and the party's backpacks.
void mark_item_identified(const char *true_name);
int is_item_identified(const Item &item);
// Identified kinds show their true names on the level's ground items.
void apply_identified_names_to_ground();
void refresh_shown_name(Item &item);
// The shown name with the words of the flag codes ("Broken ", "Flaming " ...).
std::string item_display_name(const Item &item);
// The plural text of a shown name for a count (cut to 59 characters).
std::string plural_item_name(const char *shown_name, int count);
// Rebuilds trade_list for current_character (or the inventory cell's ground).
void list_backpack_lines();

// "Cursed %s" shown name for a cursed item that does not show it yet.
void show_as_cursed(Item &item);
// "+N" one higher, or "+1 " put before the true name.
void raise_enchantment(Item &item);
// 0..20: the highest "+N" the name contains.
int enchantment_level(const char *name);
int can_be_enchanted(const Item &item);
