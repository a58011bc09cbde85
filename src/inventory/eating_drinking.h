// Eating food, herbs and mushrooms, and drinking bottles, potions and
// elixirs, for current_character.
#pragma once

#include "items/item.h"

// Eats the item, a slot of current_character's backpack; with_messages is 1
// from the inventory screen and 0 from the eat command.
void eat_item(Item &item, int with_messages);
// Drinks the item in that backpack slot of current_character.
void drink_potion(int slot);
