// One random item generated and priced; the peak memory of a long play, in
// a process of its own.
#pragma once

#include <benchmark/benchmark.h>

namespace figures {

void random_item(benchmark::State &state);

// The long play itself (this program run with --long-play): start-up,
// twenty levels entered one after another, ten battles drawn; prints its
// peak memory in kilobytes, the levels and the battles.
int long_play();

// Runs the long play in a child process of this same program: its peak
// memory in kilobytes (-1 when it failed), the levels and battles it had.
long long_play_peak_kb(int &levels, int &battles);

}  // namespace figures
