// The battle's sight rows: the sight and light update, and every creature's
// sight of every other beside libtcod's shadowcasting, on a field of 58.
#pragma once

#include <benchmark/benchmark.h>

namespace figures {

void battle_sight_and_light(benchmark::State &state);
void battle_sight_ours(benchmark::State &state);
void battle_sight_libtcod(benchmark::State &state);

}  // namespace figures
