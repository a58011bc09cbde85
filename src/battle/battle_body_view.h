// What the character sheet reads of a party member's battle body while a
// battle runs (party member i's body is battle creature i).
#pragma once

int battle_creature_max_hit_points(int index);
// 1 when the body is dead.
int battle_creature_dead(int index);
// The bleeding counter, 0 when the body does not bleed.
int battle_creature_bleeding(int index);
