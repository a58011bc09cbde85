// The spells in battle whose effect the dispatch carries out itself:
// teleports, walls, mud, the ball lightning and food. The caster is
// active_creature, a party member.
#pragma once

#include "battle/battle_grid.h"  // Square

// 1 when the creature could stand with its square on (x, y): every square it
// covers on the field, free of obstacles and of other creatures.
int square_takes_creature(int creature, int x, int y);
// Self-Teleportation to the square; a square that cannot take the caster is refused.
void teleport_caster_to(Square s);
// Teleportation: the resistance roll, then a second cursor for the destination.
void teleport_creature(int creature);
// Three objects of the type on (x, y) and its two neighbours along the
// direction the wall cursor left in context_mode; context_mode is 0 after.
void raise_wall_line(Square s, int type);
// The 6 x 6 squares from (x - 3, y - 3) of plain ground become mud.
void turn_land_to_mud(int x, int y);
// The party's ball lightning on the square or near it, acting next.
void make_ball_lightning(Square s);
// mana_usage x (1..6) + 1 rations and loaves into the caster's backpack.
void create_food();
