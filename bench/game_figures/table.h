// The one table every figure is printed in: Google Benchmark's runs kept by
// a reporter of our own beside the figures timed outside it.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game_figures/disk_rows.h"
#include "game_figures/field_of_view.h"
#include "game_figures/frame_rounds.h"
#include "game_figures/startup_processes.h"
#include "game_figures/window_frames.h"
#include "game_figures/player_waits.h"

namespace figures {

// Google Benchmark's runs: the processor time of one call at the best of the
// repetitions, and the counters the rows set.
class Collector : public benchmark::BenchmarkReporter {
 public:
  std::map<std::string, double> seconds;  // per iteration, by benchmark name
  std::map<std::string, std::map<std::string, double>> counters;
  bool ReportContext(const Context &) override { return true; }
  void ReportRuns(const std::vector<Run> &runs) override;
};

// What is timed outside Google Benchmark: processes of their own and calls
// to the disk.
struct OtherFigures {
  StartupFigures startup, startup_window, library_floor;
  DiskFigures save, load;
  PlayerWaits waits;
  long peak_kb = -1;
  int levels = 0, battles = 0;
  SeenCells seen[3];
  FovFigures fov[3];
  FrameRounds redraws, battle_frames;  // [0] the frame, [1] the copy beside it
  std::string outcomes_drawn, outcomes_rules;
  uint32_t frames_checksum = 0, exploration_checksum = 0;
  WindowFigures window;
};

// Seconds as the table writes them ("-" for a figure not taken).
std::string duration_text(double s);
const char *met_text(bool run, bool met);

// The table's row: the figure, ours, the goal and whether it is met.
extern const char *const table_format;

void print_table_head();
// One row of the table: the figure, ours, its goal (0: none) and whether it is met.
void print_row(const std::string &figure, double ours, double goal, std::string note = "");
// The start-up rows: the process headless and in a window, each with its shares.
void print_startup(const OtherFigures &o);
void print_table(const Collector &c, const OtherFigures &o);

}  // namespace figures
