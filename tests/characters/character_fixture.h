// A clean party for the character tests: every record zeroed, member 0 a
// plain Human Fighter of level 1 with all attributes 10 and skills 0.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "base/game.h"
#include "characters/character.h"
#include "characters/classes.h"
#include "items/item_operations.h"
#include "spells/spell_state.h"
#include "support/fresh_game.h"
#include "support/headless.h"

namespace test {

inline Character &fresh_member(int index, int race = RACE_HUMAN, int cls = CLASS_FIGHTER) {
  Character &c = characters[index];
  std::memset(&c, 0, sizeof c);
  for (Item &item : c.backpack) clear_item(item);
  for (Item &item : c.worn) clear_item(item);
  c.own_index = (int16_t)index;
  c.race = race;
  c.class_index = cls;
  c.level = 1;
  for (int &a : c.attributes) a = 10;
  c.hunger = c.hunger_limit = 150;
  return c;
}

inline void wear(Character &c, int slot, const char *name) { c.worn[slot] = make_item(name, name, 0); }

class CharacterTest : public FreshGame {
 protected:
  void SetUp() override {
    FreshGame::SetUp();
    fill_class_names();
    game.init_races();
    game.init_spell_table();
    for (int i = 0; i < 9; i++) fresh_member(i);
  }
};

}  // namespace test
