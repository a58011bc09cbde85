// The places where the inventory screen's items are used: the map, where a
// use takes a turn of the map, and a battle, where it is a battle's action.
// Each item spell that works on an item chooses it on the screen of its
// place.
#pragma once

#include "actions/use_place.h"

extern const UsePlace use_on_the_map;
extern const UsePlace use_in_battle;
