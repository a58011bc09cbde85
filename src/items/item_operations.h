// The small operations on one Item record: making, emptying, flag codes and
// the stack counts written at the start of a name.
#pragma once

#include <cstdint>

#include "items/item.h"

// A new item: both names (cut to 59 characters), the charges, no flags, on no map.
Item make_item(const char *true_name, const char *shown_name, int16_t charges);
// Names and flags "", charges 0, x = y = -1.
void clear_item(Item &item);
// 1 when the true name is "".
int is_empty_item(const Item &item);

// 1 when the code byte occurs in the flag text.
int item_has_flag(const Item &item, int code);
// Appends the code unless it is present or nine codes are held.
void item_add_flag(Item &item, int code);
// Removes the first occurrence of the code.
void item_remove_flag(Item &item, int code);
// Adds the broken code (2).
void mark_broken(Item &item);
// 1 when both items hold the same codes 2..7 (order does not matter).
int items_have_same_magic(const Item &a, const Item &b);

// The count before the first blank (blank at position 1..8); 0 otherwise.
int parse_stack_count(const char *text);
// The count before the last blank among the first six characters (position 1..4); 0 otherwise.
int parse_small_count(const char *text);
