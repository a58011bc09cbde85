// The check the soak makes at every wait for a key: the first index of
// the game's tables that lies outside what it indexes, or a creature or
// person where the rules never put one.
#pragma once

// A text naming the fault, or null when the tables are sound.
const char *table_fault();

// 1 when a living battle creature stands where the rules may put it: on
// the stored battlefield, or parked off it by Reality Ripple.
int battle_creature_placed_soundly(int creature);
