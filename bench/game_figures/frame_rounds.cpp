// Frames timed by the processor clock, one at a time: a frame takes far
// longer than a reading of the clock, whose least cost is taken off.
//
// A slow spell belongs to one processor of the virtual machine (the host
// runs other work beside it) and lasts seconds, and the scheduler keeps a
// busy process on the processor it is on: left there, every round of a run
// can meet the same slow spell. So each round runs on the next processor
// the program may use, in turn, and the rounds meet them all.
#include "game_figures/frame_rounds.h"

#include <sched.h>

#include <algorithm>

#include "game_figures/clocks.h"

namespace figures {

namespace {

double processor_clock_cost() {
  double least = 1;
  for (int i = 0; i < 1000; ++i) {
    const double before = processor_seconds();
    least = std::min(least, processor_seconds() - before);
  }
  return least;
}

// The processors this program may run on, and the set it had, given back
// when the rounds are done.
struct ProcessorTurns {
  cpu_set_t allowed;
  std::vector<int> processors;
  ProcessorTurns() {
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
    for (int p = 0; p < CPU_SETSIZE; ++p)
      if (CPU_ISSET(p, &allowed)) processors.push_back(p);
  }
  void move_to_turn(int round) const {
    if (processors.size() < 2) return;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(processors[static_cast<size_t>(round) % processors.size()], &one);
    sched_setaffinity(0, sizeof one, &one);  // on failure the round runs where it is
  }
  ~ProcessorTurns() {
    if (processors.size() >= 2) sched_setaffinity(0, sizeof allowed, &allowed);
  }
};

}  // namespace

FrameRounds time_frame_rounds(int frames, int rounds, const std::function<void(int frame)> &set_up,
                              const std::vector<FrameMeasure> &measures) {
  FrameRounds figures;
  const size_t count = measures.size();
  figures.measures.assign(count, RoundedFigure{});
  if (frames <= 0 || rounds <= 0 || count == 0) return figures;
  figures.frames = frames;
  figures.rounds = rounds;
  figures.clock_cost = processor_clock_cost();
  const ProcessorTurns turns;
  figures.processors = static_cast<int>(turns.processors.size());
  const size_t frame_count = static_cast<size_t>(frames);
  std::vector<double> best(count * frame_count, 1e9);  // [measure][frame]: the fastest round so far
  for (int round = 0; round < rounds; ++round) {
    turns.move_to_turn(round);
    std::vector<double> pass(count, 0.0);
    for (size_t f = 0; f < frame_count; ++f) {
      set_up(static_cast<int>(f));
      for (size_t k = 0; k < count; ++k) {
        const size_t m = (static_cast<size_t>(round) + k) % count;
        if (measures[m].warmed) measures[m].call();
        const double before = processor_seconds();
        measures[m].call();
        const double seconds = std::max(0.0, processor_seconds() - before - figures.clock_cost);
        pass[m] += seconds;
        double &kept = best[m * frame_count + f];
        kept = std::min(kept, seconds);
      }
    }
    for (size_t m = 0; m < count; ++m) {
      RoundedFigure &r = figures.measures[m];
      const double mean = pass[m] / static_cast<double>(frame_count);
      if (r.round_low < 0 || mean < r.round_low) r.round_low = mean;
      r.round_high = std::max(r.round_high, mean);
    }
  }
  for (size_t m = 0; m < count; ++m) {
    double sum = 0;
    for (size_t f = 0; f < frame_count; ++f) sum += best[m * frame_count + f];
    figures.measures[m].per_call = sum / static_cast<double>(frame_count);
  }
  return figures;
}

}  // namespace figures
