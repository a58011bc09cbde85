// The questions the monster rules, the spells and the music ask about the
// battlefield. They only read; the random choices draw from random.
#pragma once

#include "bodies/battle_creatures.h"  // in_gladiator_arena

// A creature is present when it is alive and not out of the world (Reality Ripple).
int is_present(int creature);

// A random present creature of the side; -1 when it has none.
int pick_random_creature_of_side(int side);
int count_side_in_area(int x, int y, int side, int size);
int has_disabling_effect(int creature);
int find_disabled_ally(int side);
int find_wounded_creature(int side);
int find_heavily_bleeding_creature(int side);
int find_stunned_or_confused_creature(int side);
int has_adjacent_enemy(int creature);
int is_engaged_in_melee(int creature);
int can_reach_enemy(int creature);
int pick_random_enemy_in_sight(int creature);
int pick_adjacent_creature(int creature, int any);
int nearest_visible_enemy(int creature, int see_invisible);
// Whole squares between the two, -1 when either is -1.
int creature_distance(int a, int b);
