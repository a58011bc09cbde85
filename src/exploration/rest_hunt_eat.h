// Rest, hunt, eat and steal: the party's own actions that take time.
#pragma once

#include "items/item.h"

// Rests until every living member is whole again (ESC stops it).
void rest_until_healed();
// An hour's hunt on a world map for current_character.
void hunt();
void eat_command();
// The first food in the first 60 slots of the members' packs, or null.
Item *find_food_item();
// Picks the pocket of the person standing at (x, y).
void steal_gold(int x, int y);
// 1 when current_level is a town where pockets hold no gold.
int is_town_level();
