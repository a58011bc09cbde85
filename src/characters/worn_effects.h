// The lasting states that worn items give, and resistances against harm.
#pragma once

#include "items/item.h"

struct Character;

// Harm kinds of resistances.
enum HarmKind {
  HARM_FIRE = 0,
  HARM_COLD = 1,
  HARM_MAGIC = 2,
  HARM_SHOCK = 3,
  HARM_POISON = 4,
  HARM_FEAR = 5,
};

// Rebuilds the item-given states (entries of 25501) of a party member.
void apply_worn_item_effects(Character &character);
// The resistance an item gives, from its shown name.
int item_resistances(const Item &item, int kind);
// Resistance in percent, at most 100: party member 0..7, battle creature 8+.
int resistance_value(int index, int kind);
// Word tests on the true names of worn slots 4, 5 and 1.
int right_ring_contains(int character_index, const char *text);
int left_ring_contains(int character_index, const char *text);
int neck_item_contains(int character_index, const char *text);
