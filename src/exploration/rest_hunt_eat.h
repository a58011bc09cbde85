// Rest, hunt, eat and steal: the party's own actions that take time, and the
// small party queries other rules lean on.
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

// 1 when all eight records 0..7 carry the dead flag.
int party_all_dead();
// The member 0..7 with the lowest experience (the first of equals), -1 in a
// one-character game.
int least_experienced_member();
// Every member not dead gets his full hit points.
void heal_party_fully();
