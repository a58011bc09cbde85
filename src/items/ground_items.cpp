// The ground tables of the level and the battlefield (defined with the items'
// state, item_state.cpp), and item pictures.
#include "items/ground_items.h"

#include <cstring>
#include <string_view>
#include <unordered_map>

#include "base/mode_words.h"
#include "base/utilities.h"
#include "items/item_operations.h"
#include "items/item_properties.h"
#include "world_data/level_grid.h"
#include "world_data/level_numbers.h"

// This function and the two below make the same test on battle_flag, so table, icons and capacity
// belong together. Do not keep one of them across a change of the flag.
Item *current_ground_table() { return battle_flag == 1 ? battle_ground_items : ground_items; }
GroundItemIcon *current_ground_icons() {
  return battle_flag == 1 ? battle_ground_item_icons : ground_item_icons;
}
int current_ground_capacity() {
  return battle_flag == 1 ? battle_ground_item_capacity : ground_item_capacity;
}

// Takes the first free slot and returns 0, or returns -1 when the table is full. In that case the
// item is stored nowhere, so the caller must still deal with it.
int drop_item_on_ground(Item item, int x, int y) {
  Item *table = current_ground_table();
  int capacity = current_ground_capacity();
  for (int n = 0; n < capacity; n++) {
    // An x of -1 marks a free slot. It is the only field tested, so an item lying on the ground
    // must never have that x.
    if (table[n].x != -1) continue;
    table[n] = item;
    table[n].x = (int16_t)x;
    table[n].y = (int16_t)y;
    // Has to come last, because ground_item_icon reads the name and position back from the slot.
    current_ground_icons()[n] = ground_item_icon(n);
    return 0;
  }
  return -1;
}

// Frees the slot without moving the others, so their numbers stay valid. The icon entry is left as
// it was, and a slot outside the table is ignored.
void remove_ground_item(int slot) {
  if (slot < 0 || slot >= current_ground_capacity()) return;
  Item &item = current_ground_table()[slot];
  item.name[0] = 0;
  item.shown_name[0] = 0;
  item.x = -1;
  item.y = -1;
}

// The picture offsets depend on the slot alone. A private hash gives them,
// so the shared generator is neither reseeded nor made to repeat itself.
static uint32_t slot_hash(uint32_t n) {
  // The arithmetic is unsigned, so overflow wraps in a defined way. Slot 0 hashes to 0 and
  // therefore has no offset.
  n ^= n >> 16;
  n *= 0x7feb352dU;
  n ^= n >> 15;
  n *= 0x846ca68bU;
  n ^= n >> 16;
  return n;
}

namespace {

// The icon of a slot whose item's picture is already known.
GroundItemIcon ground_item_icon_of(int slot, IconCell cell) {
  GroundItemIcon icon = {-1, -1, 0, 0};
  const Item &item = current_ground_table()[slot];
  uint32_t h = slot_hash((uint32_t)slot);
  icon.sheet_x = cell.x;
  icon.sheet_y = cell.y;
  // Two separate groups of four bits give independent offsets of 0 to 15, the same each time the
  // slot is drawn.
  icon.offset_x = (int)(h & 15);
  icon.offset_y = (int)((h >> 8) & 15);
  // Outside battle only: the positions of battle items do not refer to the level's grid.
  if (battle_flag != 1) {
    if (!std::strcmp(item.name, "Orb of Earth") || !std::strcmp(item.name, "Orb of Air") ||
        !std::strcmp(item.name, "Orb of Fire") || !std::strcmp(item.name, "Orb of Water")) {
      icon.offset_x = 0;
      icon.offset_y = 0;
    }
    // The range tests come first so that cell_hides_items is asked only about cells 0 to 96. A
    // sheet_x of -1 marks the icon as not shown, the same value an invalid slot gets.
    if (item.x >= 0 && item.x < 97 && item.y >= 0 && item.y < 97 && cell_hides_items(item.x, item.y))
      icon.sheet_x = -1;
  }
  return icon;
}

}  // namespace

GroundItemIcon ground_item_icon(int slot) {
  if (slot < 0 || slot >= current_ground_capacity()) return {-1, -1, 0, 0};
  return ground_item_icon_of(slot, item_icon(current_ground_table()[slot].name));
}

// Recomputes the icons of occupied slots in the current table. Entries of free slots keep their
// old values, so a reader must check the item's x first.
void refresh_ground_item_icons() {
  Item *table = current_ground_table();
  GroundItemIcon *icons = current_ground_icons();
  int capacity = current_ground_capacity();
  // Many items of a level share a name (its arrows, its coins): each name's
  // picture, read from the name, is found once.
  std::unordered_map<std::string_view, IconCell> pictures;
  // The keys are views into the table's own names, not copies. That holds only while the loop
  // leaves the names alone and the map does not outlive it.
  for (int n = 0; n < capacity; n++) {
    if (table[n].x == -1) continue;
    // strnlen stops at the end of the array, so a name that fills it without a closing zero is not
    // overrun here.
    const std::string_view name(table[n].name, strnlen(table[n].name, sizeof table[n].name));
    // fresh is true only when the name was not in the map yet, so item_icon runs once per distinct
    // name.
    auto [known, fresh] = pictures.try_emplace(name);
    if (fresh) known->second = item_icon(table[n].name);
    icons[n] = ground_item_icon_of(n, known->second);
  }
}

// Finds the word anywhere and ignores case, while is() below demands the exact text. Short words
// can therefore match inside longer ones, which several tests in item_icon must allow for.
static bool has(const char *name, const char *word) { return contains_nocase(name, word) != nullptr; }
static bool is(const char *name, const char *text) { return std::strcmp(name, text) == 0; }

// Works from general to specific: first a picture by slot kind, then tests on the name that
// overwrite it. The last match wins, so moving a line can change pictures. A name that matches
// nothing keeps the starting cell.
IconCell item_icon(const char *name) {
  IconCell c = {192, 192};
  auto set = [&c](int x, int y) {
    c.x = x;
    c.y = y;
  };
  int k = item_slot_kind(name);
  switch (k) {
    case SLOT_HELMET: set(96, 224); break;
    case SLOT_KEY:
      // The first tests change only x, as these keys share the row at y 96. The named keys below
      // lie elsewhere and set both.
      c.x = 192;
      if (has(name, "Key of the sun")) c.x = 224;
      if (has(name, "Key of the moon")) c.x = 256;
      if (has(name, "Key of the stars")) c.x = 288;
      c.y = 96;
      if (is(name, "The Coral Key")) set(1984, 416);
      if (is(name, "The Pearl Key")) set(1952, 416);
      if (is(name, "The Boa Key")) set(1792, 352);
      if (is(name, "The Scarab Key")) set(1728, 352);
      if (is(name, "The Scorpion Key")) set(1760, 352);
      break;
    case SLOT_GAUNTLETS: set(928, 160); break;
    case SLOT_INSTRUMENT:
      if (has(name, "whistle")) set(64, 160);
      // "flute" contains "lute", so without the else each flute would end up with the lute's
      // picture.
      if (has(name, "flute")) set(64, 160);
      else if (has(name, "lute")) set(128, 160);
      if (has(name, "harp")) set(96, 160);
      break;
    case SLOT_BOOTS: set(928, 128); break;
    case SLOT_WAND: set(544, 224); break;
    case SLOT_LOCKPICKS: set(1504, 320); break;
    case SLOT_ARROWS:
    case SLOT_BOLTS: set(1472, 320); break;
    case SLOT_GEM:
      if (is(name, "Ruby")) set(1376, 384);
      else if (is(name, "Topaz")) set(1408, 384);
      else if (is(name, "Diamond")) set(1472, 384);
      else if (is(name, "Sapphire")) set(1376, 384);
      else if (has(name, "Pearl")) set(640, 288);
      else set(1440, 320);
      break;
    case SLOT_WEAPON:
      // The blank in " bow" keeps crossbows out, since no blank precedes "bow" there. They are
      // caught by the next test.
      if (has(name, "axe") || has(name, "alberd") || has(name, "chopper")) set(160, 224);
      else if (has(name, " bow")) set(32, 192);
      else if (has(name, "rossbow")) set(64, 192);
      else if (has(name, "staff")) set(0, 192);
      else if (has(name, "club")) set(192, 224);
      else if (weapon_class(name) == WEAPON_MACE) set(352, 256);
      else set(96, 192);
      // Stands outside the chain so that it overrides whatever picture the chain chose, including
      // its default.
      if (has(name, "spear") || is(name, "Li'oop") || is(name, "The Heartseeker") ||
          is(name, "The Hellraiser"))
        set(160, 160);
      break;
    default: break;
  }
  if (k == SLOT_CLOAK) set(544, 64);
  if (k == SLOT_ARMOUR) {
    if (has(name, "mail")) set(512, 96);
    else if (has(name, "plate")) set(416, 64);
    else set(480, 96);
  }
  if (k == SLOT_SHIELD) {
    if (has(name, "small shield")) set(32, 160);
    else set(160, 192);
  }
  if (k == SLOT_RING) set(128, 192);
  if (k == SLOT_NECK) set(128, 224);
  if (k == SLOT_BOOK) set(32, 224);
  // From here on the name decides, whatever the slot kind was. In the hidden tomb, potions and
  // elixirs share one picture.
  if (has(name, "Potion") || has(name, "elixir")) {
    if (current_level == level_hidden_tomb) set(320, 1120);
    else if (has(name, "elixir")) set(128, 256);
    else set(288, 256);
  }
  if (has(name, "scroll")) set(992, 160);
  if (has(name, "letter")) set(992, 160);
  if (has(name, "idol")) set(1504, 384);
  // Must follow the general idol test, which also matches this name and would overwrite it.
  if (is(name, "Idol of Ra")) set(160, 96);
  if (has(name, "coins")) set(320, 128);
  if (is(name, "Rope")) set(288, 128);
  if (is(name, "Bandage")) set(352, 128);
  if (is(name, "Bones")) set(1312, 320);
  if (is(name, "Bone")) set(1344, 320);
  if (has(name, "hammer smashed head") || has(name, "severed head") || has(name, "pierced head"))
    set(1376, 320);
  if (has(name, "crowbar")) set(160, 128);
  if (has(name, "shovel")) set(192, 128);
  // The second condition lets a skull cap keep the picture of its slot kind.
  if (has(name, "Skull") && !has(name, "cap")) set(1408, 320);
  if (is(name, "Skull full of maggots")) set(1408, 320);
  if (is(name, "The Champion's Fist") || is(name, "The Bonecrusher")) set(352, 256);
  if (is(name, "Slimy skull")) set(1408, 320);
  if (has(name, "Lotus flower") || has(name, "Purple tulip flower") || has(name, "Black orchid flower") ||
      has(name, "Redwood root") || has(name, "Dryad leaf") || has(name, "Deep-blue lily") ||
      has(name, "Glowing sunflower"))
    set(864, 32);
  if (has(name, "Toadstool")) set(896, 32);
  else if (is(name, "Psilocybe cubensis")) set(128, 96);
  else if (has(name, "Black mushroom") || is(name, "Yannick's mushroom") || has(name, "Glowing fungus") ||
           is(name, "Yellow morel") || is(name, "Shining boletus"))
    set(896, 32);
  if (is(name, "The orb of elven gods")) set(672, 288);
  if (is(name, "Summoner's Orb")) set(672, 288);
  if (is(name, "Orb of Earth")) set(160, 352);
  if (is(name, "Orb of Fire")) set(192, 352);
  if (is(name, "Orb of Water")) set(128, 352);
  if (is(name, "Orb of Air")) set(224, 352);
  if (is(name, "The Pendant of Life") || is(name, "The Eternal Pendant")) set(0, 256);
  if (has(name, "Bottle of")) set(1312, 384);
  // Being last, this overrides any earlier picture for whatever is_food_item accepts. Food without
  // a picture of its own gets the final one.
  if (is_food_item(name) == 1) {
    if (has(name, "ood ration")) set(224, 128);
    else if (has(name, "fish")) set(1408, 448);
    else if (has(name, "carrot")) set(1440, 448);
    else if (has(name, "cucumber")) set(1344, 448);
    else if (has(name, "bread")) set(1472, 448);
    else set(960, 160);
  }
  return c;
}
