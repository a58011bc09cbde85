// What an item is, read from its name: slot kind, weapon class, two hands,
// weight, and the small name tests of eating, reading, trading and breaking.
#pragma once

#include "items/ground_items.h"
#include "items/item.h"

// Slot kinds.
enum SlotKind {
  SLOT_NONE = -1,
  SLOT_NECK = 1,
  SLOT_CLOAK = 2,
  SLOT_ARMOUR = 3,
  SLOT_WEAPON = 4,
  SLOT_SHIELD = 5,
  SLOT_RING = 6,
  SLOT_GAUNTLETS = 7,
  SLOT_BOOTS = 8,
  SLOT_HELMET = 9,
  SLOT_ARROWS = 10,
  SLOT_BOLTS = 11,
  SLOT_POTION = 12,
  SLOT_SCROLL = 13,
  SLOT_BOOK = 14,
  SLOT_HEAD_TROPHY = 15,
  SLOT_WAND = 16,
  SLOT_HERB = 17,
  SLOT_GEM = 19,
  SLOT_KEY = 20,
  SLOT_INSTRUMENT = 21,
  SLOT_LOCKPICKS = 1040,
};

// Weapon classes.
enum WeaponClass {
  WEAPON_SWORD = 0,
  WEAPON_AXE = 1,
  WEAPON_TWO_HANDED_SWORD = 2,
  WEAPON_TWO_HANDED_AXE = 3,
  WEAPON_MACE = 4,
  WEAPON_BOW = 5,
  WEAPON_CROSSBOW = 6,
  WEAPON_STAFF = 7,
  WEAPON_NONE = 8,
  WEAPON_POLEARM = 9,
  WEAPON_DAGGER = 10,
};

int item_slot_kind(const char *name);
// item_slot_kind of the shown name.
int shown_name_slot_kind(const Item &item);
// 8 when the name names no weapon.
int weapon_class(const char *name);
int requires_two_hands(const char *name);
// 1 when the shown name's weapon class is 5 or 6.
int is_ranged_weapon(const Item &item);
// Whole pounds.
int item_weight(const char *name);
// item_weight of the true name.
int item_record_weight(const Item &item);

int is_drinkable(const char *name);
// 0 not food, 1 food, 2 herb or mushroom.
int is_food_item(const char *name);
int is_readable(const char *name);
int is_bow_name(const char *name);
// On the true name.
int is_cursed(const Item &item);
int is_artefact(const Item &item);
// 1 wand, 2 gem or pitchfork, 0 other.
int rechargeable_kind(const Item &item);
int is_usable_tool(const Item &item);
// item_icon of the true name.
IconCell item_record_icon(const Item &item);
// 0 cannot break, 1 breaks, 2 is destroyed.
int breakage_kind(const char *name);
