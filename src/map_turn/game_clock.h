// The rules of the game's calendar (its state is the level data's,
// world_data/clock_state.h); time moves only through advance_time.
#pragma once

#include "world_data/clock_state.h"

// Moves the clock on and runs the rules of every minute, hour, day and year
// that passes. May end a rest, kill members and end the game.
void advance_time(int seconds);
// The daily hook: day numbers, a story countdown, world-map litter,
// experience, shop stock and the mercenaries' wages.
void pay_mercenary_wages();
