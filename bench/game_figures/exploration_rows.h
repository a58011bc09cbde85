// The exploration rows: one command in a busy town, the party walking, and
// its redraw alone, timed in interleaved rounds; and a checksum of the
// screen after redraws on the field-of-view levels and in the town.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

#include "game_figures/frame_rounds.h"

namespace figures {

// The frames timed in interleaved rounds: ten for each of the 15
// processors of the machine the figures are taken on, which the rounds
// take in turn.
constexpr int frame_rounds = 150;

// The town with a person in every free slot of its people, the party on a
// cell next to the middle with a free cell east of it; the number of people.
int prepare_busy_town();

// The party walks one cell east and back, so that every command redraws a
// view that has moved.
void exploration_command(benchmark::State &state);

// The redraw alone, the party walking as above, each redraw right after
// its step's sight.
FrameRounds time_exploration_redraws(int rounds);

// The screen after a redraw from a few hundred view points of each level
// of the field-of-view rows (day, and the world map at night), and of the
// busy town with the party walking, checksummed: a change to the drawing
// that keeps the pictures keeps this.
uint32_t exploration_frames_checksum();

}  // namespace figures
