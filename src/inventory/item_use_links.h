// Using an item reaches the world, the battle and the magic, so it sits in
// the actions above them all; the inventory screen's keys and its repair
// service, and the world's eat command, call it through this table. The
// actions install it (install_item_use).
#pragma once

#include "items/item.h"

struct ItemUseLinks {
  // with_messages is 1 from the inventory screen and 0 from the eat command.
  void (*eat_item)(Item &item, int with_messages);
  void (*drink_potion)(int slot);
  void (*read_book)(Item &item, int slot);
  // Always 1: the screen then closes.
  int (*use_item)(Item &item, int slot);
  void (*zap_wand)(int slot);
  // After an Orb was dropped: whether the four Orbs lie in their places.
  void (*check_orbs_placed)();
  // The member who repairs mends a broken item with his own hands.
  void (*repair_item)(Item &item);
};
extern ItemUseLinks item_use_links;
