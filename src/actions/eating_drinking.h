// Eating food, herbs and mushrooms, and drinking bottles, potions and
// elixirs, for current_character. Items are known by their true names; the
// first rule that matches, in a fixed order, applies.
#pragma once

#include "actions/use_place.h"
#include "items/item.h"

// Eats the item, a slot of current_character's backpack; with_messages is 1
// from the inventory screen and 0 from the eat command.
void eat_item(Item &item, int with_messages, const UsePlace &place);
// Drinks the item in that backpack slot of current_character.
void drink_potion(int slot, const UsePlace &place);
// The lasting gains of an elixir (of strength, mana, heavens...); the last
// one's message is left in format_buffer ("" when no word applied).
void apply_elixir(Item elixir);
