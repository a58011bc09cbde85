// Frames timed one at a time over interleaved rounds. The processors of a
// shared virtual machine have slow spells, from a tenth of a second to
// seconds long, so a figure timed in one stretch meets or misses its goal
// by chance, and two figures timed in stretches of their own meet the
// machine in different states. Here every frame is timed once a round and
// its fastest round is kept: the measures are taken in the same moments,
// each at its best.
#pragma once

#include <functional>
#include <vector>

namespace figures {

// One measure, in processor seconds per call.
struct RoundedFigure {
  double per_call = -1;                    // the mean of every frame's fastest round
  double round_low = -1, round_high = -1;  // the mean one round gives alone: how far one timing strays
};

struct FrameRounds {
  std::vector<RoundedFigure> measures;  // in the order they were given
  int frames = 0, rounds = 0;
  int processors = 0;     // the rounds take them in turn
  double clock_cost = 0;  // reading the processor clock twice, taken off every timing
};

struct FrameMeasure {
  std::function<void()> call;
  // Timed right after an untimed call of itself on the same frame (its data
  // in the cache); otherwise right after the frame's set-up and whatever
  // the round timed before it.
  bool warmed = true;
};

// Every round sets up each frame in turn (untimed) and times every measure
// on it; each round begins with another measure, so that none always
// follows the same one, and runs on the next of the processors the program
// may use.
FrameRounds time_frame_rounds(int frames, int rounds, const std::function<void(int frame)> &set_up,
                              const std::vector<FrameMeasure> &measures);

}  // namespace figures
