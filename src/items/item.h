// The item record: one fixed-size image wherever an item lies, in a backpack,
// on the ground, in a shop, in a level file or in the saved game.
#pragma once

#include <cstddef>
#include <cstdint>

// Flag codes kept in Item::flags, each at most once, in the order added.
enum ItemFlag : char {
  FLAG_BROKEN = 2,
  FLAG_FLAMING = 3,
  FLAG_ICY = 4,
  FLAG_SHOCKING = 5,
  FLAG_POISONOUS = 6,
  FLAG_ENCHANTED = 7,
};

// The charges of a wand, gem or pitchfork that never runs out.
constexpr int16_t endless_charges = 25501;

#pragma pack(push, 1)
struct Item {
  char name[60];        // true name; "" marks an empty slot
  char shown_name[60];  // what the party sees until the kind is identified
  int16_t x;            // map cell of a lying item, -1 = on no map
  int16_t y;
  int16_t charges;
  char flags[10];       // NUL-terminated flag code bytes
};
#pragma pack(pop)

static_assert(sizeof(Item) == 136);
static_assert(offsetof(Item, shown_name) == 60);
static_assert(offsetof(Item, x) == 120);
static_assert(offsetof(Item, y) == 122);
static_assert(offsetof(Item, charges) == 124);
static_assert(offsetof(Item, flags) == 126);
