// Where an item is used: on the map or in a battle.
#pragma once

// What follows the use of an item, by where it is used. On the map the use
// takes a turn of the map and the item's spell is carried out as outside
// battles; in a battle the rules spend the acting creature's points
// instead, no turn of the map passes and the spell is a battle's.
struct UsePlace {
  void (*pass_turn)();
  void (*perform_spell)(int caster, int spell);
};
extern const UsePlace use_on_the_map;
extern const UsePlace use_in_battle;
