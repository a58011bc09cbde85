// Where an item is used: on the map or in a battle.
#pragma once

#include "magic/perform_spell.h"

// What follows the use of an item, by where it is used. On the map the use
// takes a turn of the map and the item's spell is carried out as outside
// battles; in a battle the rules spend the acting creature's points
// instead, no turn of the map passes and the spell is a battle's. A spell
// that works on an item has it chosen on the inventory screen the place
// gives (the places are the screen's: inventory_screen/use_places.h).
struct UsePlace {
  void (*pass_turn)();
  void (*perform_spell)(int caster, int spell, ChooseItem choose_item);
  ChooseItem choose_item;
};
