// Save and load of a full game on the disk the build is on, each call with
// its syncing, timed by the wall clock.
#pragma once

#include <vector>

#include "game_figures/spread.h"

namespace figures {

// Every table filled, the backpacks full, forty levels visited and stored.
bool prepare_full_game();

// Calls timed one at a time: the wall time the player waits, the median and
// the slowest tenth (the goal is for nine calls of ten), and the processor
// time beside it.
using DiskFigures = Spread;

// How many calls each disk figure times.
constexpr int disk_calls = 40;

// Save and load of the full game, each timed over a run of calls; false when
// one of them fails.
bool time_save_and_load(DiskFigures &save, DiskFigures &load);

}  // namespace figures
