// The start-up figures: this program run again as a process of its own, from
// its first instruction to the title menu drawn, headless and on the real
// back end in a window; the parent keeps the cheapest of several runs.
#include "game_figures/startup_processes.h"
#include "game_figures/spread.h"

#include <allegro.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "game_figures/clocks.h"
#include "front/layer_links.h"
#include "front/startup.h"
#include "front/title_menu_view.h"
#include "platform/device.h"
#include "platform/device_ops.h"
#include "platform/device_script.h"

namespace fs = std::filesystem;

namespace platform {
// The back end in use, chosen by the device seam (its own definition).
void select_device_ops(const DeviceOps *chosen);
}  // namespace platform

namespace figures {

bool start_up() {
  platform::reset_script();
  platform::script_key(KEY_SPACE, ' ');
  try {
    run_startup();
  } catch (const platform::ProcessExit &e) {
    std::fprintf(stderr, "start-up ended with exit code %d:\n%s\n", e.code, platform::script().transcript.c_str());
    return false;
  }
  return true;
}

namespace {

// What the timed window's calls into the library and the display add up to.
double library_seconds = 0, display_seconds = 0;
platform::DeviceOps timed_window;

template <typename Result, typename... Args>
Result timed(double &share, Result (*call)(Args...), Args... args) {
  const double before = processor_seconds();
  if constexpr (std::is_void_v<Result>) {
    call(args...);
    share += processor_seconds() - before;
  } else {
    Result r = call(args...);
    share += processor_seconds() - before;
    return r;
  }
}

void use_timed_window() {
  static const platform::DeviceOps &real = platform::allegro_device;
  timed_window = real;
  timed_window.install_keyboard_handler = [] { return timed(library_seconds, real.install_keyboard_handler); };
  timed_window.install_sound_system = [] { return timed(library_seconds, real.install_sound_system); };
  timed_window.install_timer_module = [] { return timed(library_seconds, real.install_timer_module); };
  timed_window.set_graphics_mode = [](int w) { return timed(display_seconds, real.set_graphics_mode, w); };
  timed_window.set_palette_now = [](const RGB *p) { timed(display_seconds, real.set_palette_now, p); };
  timed_window.set_palette_span = [](const RGB *p, int a, int b) {
    timed(display_seconds, real.set_palette_span, p, a, b);
  };
  timed_window.wait_retrace = [] { timed(display_seconds, real.wait_retrace); };
  timed_window.set_window_title = [](const char *t) { return timed(display_seconds, real.set_window_title, t); };
  timed_window.key_waiting = [] { return 1; };
  platform::select_device_ops(&timed_window);
}


}  // namespace

PrivateDisplay::PrivateDisplay() {
  int ready[2];
  if (pipe(ready) != 0) return;
  pid = fork();
  if (pid == 0) {
    close(ready[0]);
    const int devnull = open("/dev/null", O_WRONLY);
    dup2(devnull, 1);
    dup2(devnull, 2);
    const std::string fd = std::to_string(ready[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x600x24", "-nolisten", "tcp",
           static_cast<char *>(nullptr));
    _exit(127);
  }
  close(ready[1]);
  std::string number;
  char c;
  pollfd waiting = {ready[0], POLLIN, 0};
  while (pid > 0 && poll(&waiting, 1, 20000) == 1 && read(ready[0], &c, 1) == 1 && c != '\n') number += c;
  close(ready[0]);
  if (!number.empty()) name = ":" + number;
}

PrivateDisplay::~PrivateDisplay() {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
}

// The start-up process itself (bench_startup_process, in the scratch copy
// its parent made): from the process's first instruction to the title menu
// drawn, as the game's own main runs it. It prints the processor time spent
// before main (loading and linking the program), in bringing the library up,
// in the display, and in the game's own start-up and first menu.
//
// With --window it runs on the real back end in a window of the X
// display its parent started: the library's share is then its start and
// its keyboard, sound and timer modules, the display's the graphics mode,
// the palettes and the retraces; the splash picture's key is pressed at once.
int startup_process(double before_main, bool window) {
  const double at_main = processor_seconds();
  install_layer_links();
  if (window) use_timed_window();
  else platform::use_scripted_device();
  if (platform::init_library() != 0) return 1;
  library_seconds += processor_seconds() - at_main;
  if (window) {
    run_startup();
  } else if (!start_up()) {
    return 1;
  }
  draw_title_menu(0);
  const double game_work = processor_seconds() - at_main - library_seconds - display_seconds;
  std::printf("%.9f %.9f %.9f %.9f\n", before_main, library_seconds, display_seconds, game_work);
  std::fflush(stdout);
  // The real library would draw no more; its own end is not timed.
  if (window) _exit(0);
  return 0;
}

namespace {

// Runs a program beside this one (with `flag` when not null) several times and
// keeps the run that took the least processor time. In a window the game's
// options ask for one, silent.
StartupFigures time_processes(const char *program_name, const char *flag, int runs, bool window) {
  StartupFigures best;
  std::vector<double> processes;
  const std::string program = (fs::read_symlink("/proc/self/exe").parent_path() / program_name).string();
  std::unique_ptr<PrivateDisplay> display;
  std::string kept_options;
  if (window) {
    display = std::make_unique<PrivateDisplay>();
    if (display->name.empty()) return best;
    if (FILE *f = std::fopen("tamv.cfg", "rb")) {
      char buffer[4096];
      size_t n;
      while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) kept_options.append(buffer, n);
      std::fclose(f);
    }
    FILE *cfg = std::fopen("tamv.cfg", "w");
    if (!cfg) return best;
    std::fputs("[Main]\nGraphicsMode = 1\n[Sounds]\nSoundsOn = 0\n", cfg);
    std::fclose(cfg);
  }
  for (int r = 0; r < runs; ++r) {
    int out[2];
    if (pipe(out) != 0) break;
    const double start = wall_seconds();
    const pid_t child = fork();
    if (child == 0) {
      dup2(out[1], 1);
      close(out[0]);
      if (window) setenv("DISPLAY", display->name.c_str(), 1);
      execl(program.c_str(), program.c_str(), flag, static_cast<char *>(nullptr));
      _exit(127);
    }
    close(out[1]);
    std::string text;
    char buffer[512];
    ssize_t n;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
      continue;
    const double wall = wall_seconds() - start;
    const double process = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    // The last line is the child's own account; the progress lines come before it.
    const size_t last = text.find_last_of('\n', text.size() >= 2 ? text.size() - 2 : 0);
    StartupFigures f;
    if (std::sscanf(text.c_str() + (last == std::string::npos ? 0 : last + 1), "%lf %lf %lf %lf", &f.loading,
                    &f.library, &f.display, &f.game_work) != 4)
      continue;
    f.process = process;
    f.wall = wall;
    processes.push_back(process);
    if (best.process < 0 || process < best.process) best = f;
  }
  if (!processes.empty()) {
    const Spread spread = spread_of(processes);
    best.runs = spread.count;
    best.median = spread.median;
    best.slowest_tenth = spread.ninth_tenth;
  }
  if (window) {
    FILE *cfg = std::fopen("tamv.cfg", "wb");
    if (cfg) {
      std::fwrite(kept_options.data(), 1, kept_options.size(), cfg);
      std::fclose(cfg);
    }
  }
  return best;
}

}  // namespace

StartupFigures time_startup_processes(int runs, bool window) {
  // Linked as the game is.
  return time_processes("bench_startup_process", window ? "--window" : nullptr, runs, window);
}

StartupFigures time_library_floor(int runs) { return time_processes("bench_library_floor", nullptr, runs, true); }

}  // namespace figures
