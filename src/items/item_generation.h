// Random items: the general generator of every class and tier, and the
// generators of jewellery, consumables, gems, food and herbs.
#pragma once

#include "items/item.h"

// Generation codes with a meaning of their own; any other code is a level number.
enum GenerationCode {
  GEN_JUNK = -1,
  GEN_SHOP_EQUIPMENT = 666,
  GEN_SHOP_WEAPONS = 668,
  GEN_SHOP_ARMOUR = 669,
  GEN_SHOP_FINE = 670,
  GEN_SHOP_FINER = 671,
  GEN_SHOP_MAGIC = 672,
  GEN_SHOP_DWARVEN = 673,
  GEN_WORLD_ENCOUNTER = 6000,
  GEN_SHOP_BOWS = 6001,
  GEN_SHOP_ELVEN = 6002,
  GEN_BAND_FIRST = 8001,
  GEN_BAND_LAST = 8008,
  GEN_SHOP_INSTRUMENTS = 9999,
};

// How many draws ran into their bound and took a fallback since start-up;
// a sound item-type table keeps it at 0 for every code the game uses.
long item_generation_fallbacks();
// The generators' own note of one such fallback.
void count_generation_fallback();

// An item of the kind (-1 any) and strength the code asks for, an artefact, or junk.
Item generate_random_item(int code, int kind);
// The highest tier the code makes as a rule (the rare upgrades aside); for a
// level number the level's own tier.
int generation_highest_tier(int code);

Item random_ring_or_amulet(int lowest, int highest);
Item random_potion(int lowest, int highest);
Item random_elixir();
Item random_wand(int lowest, int highest);
Item random_scroll(int lowest, int highest);
Item random_book(int lowest, int highest);
// A gem or an idol no higher than the highest tier; gems have no lowest tier.
Item random_gem(int highest);
Item random_food();
// filter 0 herbs and mushrooms, 1 herbs only, 2 mushrooms only.
Item random_herb(int filter);
