// The figures' start-up: the game started under the scripted device, as
// every figure in the table runs on what it built, and the same start-up
// timed as a process of its own, headless and in a window of an X display.
#pragma once

#include <sys/types.h>

#include <string>

namespace figures {

// An X display of its own (Xvfb) while the object lives; its name empty
// when none could be started.
struct PrivateDisplay {
  pid_t pid = -1;
  std::string name;
  PrivateDisplay();
  ~PrivateDisplay();
  PrivateDisplay(const PrivateDisplay &) = delete;
  PrivateDisplay &operator=(const PrivateDisplay &) = delete;
};

// The game's start-up to its title menu, the splash picture's key scripted;
// false, with the script's transcript on the error stream, when it exits.
bool start_up();

struct StartupFigures {
  double process = -1, wall = -1;          // the whole process, the best of the runs
  double loading = 0, library = 0, display = 0, game_work = 0;  // its shares, from the same best run
  // The process's processor time over every run: the median, and the time
  // nine runs of ten stay within.
  double median = -1, slowest_tenth = -1;
  int runs = 0;
};

// The child's side: bench_startup_process, headless or with --window (a
// program linked as the game is); prints its shares on one line. `before_main` is the
// processor time the process had spent when main began.
int startup_process(double before_main, bool window);

// The parent's side: the start-up process run `runs` times, the run with the
// least processor time kept; in a window, on an Xvfb display of its own
// (nothing timed, the figures left at -1, without one).
StartupFigures time_startup_processes(int runs, bool window);

// The same for bench_library_floor, the library's calls of that start-up
// alone, in a window (its drawing of two screens given as the game's work).
StartupFigures time_library_floor(int runs);

}  // namespace figures
