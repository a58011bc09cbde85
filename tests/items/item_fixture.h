// The item tests' world: a small item-type table of our own, the artefacts,
// the spell table, no identified kinds, and a party of plain members.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/game.h"
#include "base/mode_words.h"
#include "characters/character.h"
#include "characters/classes.h"
#include "inventory/trade_state.h"
#include "items/ground_items.h"
#include "items/item_names.h"
#include "items/item_operations.h"
#include "items/item_type_source.h"
#include "items/item_types.h"
#include "levels/level_state.h"
#include "spells/spell_state.h"
#include "support/fresh_game.h"
#include "support/headless.h"

namespace test {

// General names before the specific ones that contain them; the hidden
// weight line keeps "Long sword" its own weight.
inline const char *item_fixture_source() {
  // The table is written in the game's own item source format and goes through the real parser, so
  // tests can rely on these exact weights and prices. Changing a row changes expected numbers
  // elsewhere, such as the goblet's weight of 1 or the long sword's price of 60.
  return R"(
type "Long sword"    weight 12 hidden
type "Sword"         slot weapon class 0  attack 5  price 40  weight 10 level 1
type "Long sword"    slot weapon class 0  attack 6  price 60  weight 12 level 2
type "Battleaxe"     slot weapon class 3  attack 9  price 120 weight 18 level 3
type "Mace"          slot weapon class 4  attack 6  price 50  weight 14 level 1
type "Dagger"        slot weapon class 10 attack 3  price 15  weight 2  level 0 throw 4 8
type "Spear"         slot weapon class 9  attack 6  price 35  weight 9  level 1 throw 6 8
type "Short bow"     slot weapon class 5  attack 4  price 40  weight 3  level 1
type "Long bow"      slot weapon class 5  attack 6  price 90  weight 4  level 2
type "Crossbow"      slot weapon class 6  attack 7  price 120 weight 8  level 3
type "Staff"         slot weapon class 7  attack 4  price 15  weight 6  level 0
type "Club"          slot weapon class 4  attack 3  price 8   weight 8  level 0
type "Leather armour" slot body armour 3 price 25 weight 12 level 0
type "Scale mail"    slot body armour 6  price 150 weight 32 level 3
type "Plate"         slot body armour 8  defence -1 price 350 weight 45 level 4
type "Cloak"         slot cloak armour 1 defence 1 price 10 weight 2 level 0
type "Small shield"  slot shield armour 1 defence 2 price 15 weight 6 level 0
type "Large shield"  slot shield armour 2 defence 4 price 45 weight 12 level 2
type "Skull cap"     slot helmet armour 1 price 12 weight 2 level 0
type "Crown"         slot helmet armour 1 price 400 weight 3 level 2
type "Gauntlets"     slot gauntlets armour 1 defence 1 price 30 weight 4 level 1
type "Boots"         slot boots armour 1 price 12 weight 3 level 0
type "Goblet"        slot curio price 20 weight 1 level 0
type "Lockpicks"     slot lockpicks price 50 hidden
type "Flute"         slot instrument price 20 weight 1 hidden
type "Ballast"       price 1 weight 1 hidden
)";
}

// Replaces the whole item type table with the parsed source. A failed parse ends only this
// function, before the table is touched; the caller carries on with the old rows.
inline void load_item_types_from(const char *source) {
  std::vector<ItemType> types;
  ItemTypeSourceError error;
  ASSERT_TRUE(parse_item_type_source(source, types, error)) << error.line << ": " << error.reason;
  // The table may already hold a longer list, so it is cleared first and no old rows stay behind
  // the new ones.
  std::memset(item_types, 0, sizeof item_types);
  std::memcpy(item_types, types.data(), types.size() * sizeof(ItemType));
  item_type_count = (int)types.size();
  // The count is kept in two places, and both must agree with the rows just copied.
  game.item_type_count = item_type_count;
}

// The index of the first type of that name, -1 when none.
inline int type_index(const char *name) {
  // The first match wins. For "Long sword", which is listed twice, that is the hidden weight row
  // at index 0.
  for (int i = 0; i < item_type_count; i++)
    if (std::strcmp(item_types[i].name, name) == 0) return i;
  return -1;
}

// Resets one character record to a known state: a level 1 human fighter with all attributes at 10,
// full hunger and nothing carried or worn.
inline Character &plain_member(int index) {
  Character &c = characters[index];
  std::memset(&c, 0, sizeof c);
  // Zero bytes alone do not make a proper empty item, whose position is -1, so each slot is
  // cleared again after the memset.
  for (Item &item : c.backpack) clear_item(item);
  for (Item &item : c.worn) clear_item(item);
  std::strcpy(c.name, "Member");
  c.own_index = (int16_t)index;
  c.race = RACE_HUMAN;
  c.class_index = CLASS_FIGHTER;
  c.level = 1;
  for (int &a : c.attributes) a = 10;
  c.hunger = c.hunger_limit = 150;
  return c;
}

// The real and the shown name are the same here, so the item looks identified. Tests that need a
// different appearance call make_item themselves.
inline Item named(const char *name) { return make_item(name, name, 0); }

// Each test starts from this world, rebuilt in SetUp, so tests may change the global tables and
// characters freely.
class ItemTest : public FreshGame {
 protected:
  void SetUp() override {
    // The base class has to run first, since everything after it fills in the state of the fresh
    // game.
    FreshGame::SetUp();
    fill_class_names();
    game.init_races();
    game.init_spell_table();
    load_item_types_from(item_fixture_source());
    init_artefact_templates();
    // Records 0 to 7 are the party. Record 8 is prepared too, because tests select it as the
    // current character for the ground list and for buying.
    for (int i = 0; i < 9; i++) plain_member(i);
    for (Item &item : ground_items) clear_item(item);
    for (Item &item : battle_ground_items) clear_item(item);
    current_level = 1;
    // 10 is none of the prepared records, so no trading skill changes a price until a test names a
    // trader.
    trading_character = 10;
  }
};

}  // namespace test
