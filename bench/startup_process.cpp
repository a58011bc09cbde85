// The start-up process that bench_game_figures times: the game's start-up to
// its title menu, in a program linked as the game is, so that loading it
// costs what loading the game costs and not what the table's own libraries
// (Google Benchmark, libtcod and all that libtcod loads) add.
//
//   build/bench_startup_process            headless, the scripted device
//   build/bench_startup_process --window   the real back end, in a window of $DISPLAY
//
// It prints the processor time spent before main, in the library, in the
// display and in the game's own work, on its last line.
#include <cstring>

#include "game_figures/clocks.h"
#include "game_figures/startup_processes.h"

int main(int argc, char **argv) {
  const double before_main = figures::processor_seconds();
  const bool window = argc == 2 && std::strcmp(argv[1], "--window") == 0;
  return figures::startup_process(before_main, window);
}
