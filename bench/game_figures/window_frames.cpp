// The window's figures. The child runs the game's own start-up on the real
// back end in a window, its keys answered at once and its waits skipped (as
// every figure of the table skips them), then times each call by the
// process's processor clock, the library's own threads included: what the
// game pays for a frame the player sees, the conversion of the picture to
// the window's colours with it.
#include "game_figures/window_frames.h"

#include <allegro.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/battle.h"
#include "battle/battle_run_state.h"
#include "battle/battle_view.h"
#include "front/startup.h"
#include "levels/battle_kinds.h"
#include "levels/map_view.h"
#include "levels/visibility.h"
#include "map_turn/exploration_turn.h"
#include "map_turn/game_clock.h"
#include "characters/party_position.h"
#include "platform/device.h"
#include "platform/device_ops.h"

#include "game_figures/battle_rows.h"
#include "game_figures/clocks.h"
#include "game_figures/exploration_rows.h"
#include "game_figures/scratch_game.h"
#include "game_figures/startup_processes.h"
#include "game_figures/table.h"

namespace fs = std::filesystem;

namespace platform {
// The back end in use, chosen by the device seam (its own definition).
void select_device_ops(const DeviceOps *chosen);
}  // namespace platform

namespace figures {

namespace {

platform::DeviceOps window_device;

void use_window_device() {
  window_device = platform::allegro_device;
  window_device.read_key = [] { return (KEY_SPACE << 8) | ' '; };
  window_device.key_waiting = [] { return 1; };
  window_device.rest_ms = [](int) {};
  window_device.wait_retrace = [] {};
  platform::select_device_ops(&window_device);
}


// One call timed, the clock's least reading cost taken off.
double clock_cost = 0;
template <typename Call>
double timed(Call &&call) {
  const double before = processor_seconds();
  call();
  return std::max(0.0, processor_seconds() - before - clock_cost);
}

void measure_clock_cost() {
  clock_cost = 1;
  for (int i = 0; i < 1000; ++i) {
    const double before = processor_seconds();
    clock_cost = std::min(clock_cost, processor_seconds() - before);
  }
}

SpreadFigure time_copies(int calls) {
  BITMAP *from = create_bitmap_ex(8, 640, 480), *to = create_bitmap_ex(8, 640, 480);
  std::vector<double> times;
  if (from && to) {
    clear_to_color(from, 3);
    for (int i = 0; i < calls; ++i) times.push_back(timed([&] { blit(from, to, 0, 0, 0, 0, 640, 480); }));
  }
  if (from) destroy_bitmap(from);
  if (to) destroy_bitmap(to);
  return spread_of(times);
}

// The party walks a cell east and back in the busy town by day: each
// command, or each redraw after its step's sight.
void time_walk(int steps, SpreadFigure &step, SpreadFigure &redraw) {
  if (prepare_busy_town() < 0) return;
  game_clock.hour = 12;
  const int start_x = party_x;
  std::vector<double> commands, redraws;
  redraw_screen(0);  // the level's first picture, as entering it draws
  for (int s = 0; s < steps; ++s) {
    commands.push_back(timed([&] {
      party_x += s % 2 == 0 ? 1 : -1;
      exploration_turn();
      update_visibility();
      redraw_screen(0);
    }));
    game_clock.hour = 12;  // stay in daylight
    keep_the_script_quiet();
  }
  party_x = start_x;
  for (int s = 0; s < steps; ++s) {
    party_x = start_x + (s % 2 == 0 ? 1 : 0);
    update_visibility();
    redraws.push_back(timed([] { redraw_screen(0); }));
  }
  step = spread_of(commands);
  redraw = spread_of(redraws);
}

// Every frame a steered battle draws (each step and blow shown, as a battle
// the player watches draws it), the frame's composing and its present.
std::vector<double> *frame_times = nullptr;
void (*drawn_screen)() = nullptr;
void timed_draw_screen() {
  const double t = timed(drawn_screen);
  if (frame_times) frame_times->push_back(t);
}

SpreadFigure time_battle_frames_drawn(int battles, int most_frames) {
  std::vector<double> times;
  QuietBattle quiet(true);
  if (!prepare_battle_ground()) return {};
  for (int b = 0; b < battles && static_cast<int>(times.size()) < most_frames; ++b) {
    set_up_group_battle(mixed_battle, 300 + static_cast<uint32_t>(b));
    quick_combat = 0;
    drawn_screen = battle_view.draw_screen;
    battle_view.draw_screen = timed_draw_screen;
    frame_times = &times;
    while (round_counter < round_bound && static_cast<int>(times.size()) < most_frames &&
           play_next_turn(battle_kind_group) == 0)
      keep_the_script_quiet();
    frame_times = nullptr;
    battle_view.draw_screen = drawn_screen;
  }
  return spread_of(times);
}

SpreadFigure time_quick_battles(int battles) {
  std::vector<double> times;
  QuietBattle quiet(true);
  if (!prepare_battle_ground()) return {};
  for (int b = 0; b < battles; ++b) {
    set_up_group_battle(mixed_battle, 100 + static_cast<uint32_t>(b % 5));
    keep_the_script_quiet();
    times.push_back(timed([] { fight_to_the_end(); }));
  }
  return spread_of(times);
}

void print_figure(const char *name, const SpreadFigure &f) {
  std::printf("%s %.9f %.9f %d\n", name, f.median, f.ninth_tenth, f.count);
}

}  // namespace

int window_frames_process(bool smoke) {
  enter_scratch_copy();
  if (FILE *cfg = std::fopen("tamv.cfg", "w")) {
    std::fputs("[Main]\nGraphicsMode = 1\n[Sounds]\nSoundsOn = 0\n", cfg);
    std::fclose(cfg);
  }
  use_window_device();
  if (platform::init_library() != 0) return 1;
  run_startup();
  measure_clock_cost();
  WindowFigures w;
  w.copy = time_copies(smoke ? 20 : 2000);
  time_walk(smoke ? 8 : 600, w.step, w.redraw);
  w.battle_frame = time_battle_frames_drawn(smoke ? 1 : 3, smoke ? 50 : 3000);
  w.battle = time_quick_battles(smoke ? 1 : 15);
  print_figure("copy", w.copy);
  print_figure("step", w.step);
  print_figure("redraw", w.redraw);
  print_figure("battle_frame", w.battle_frame);
  print_figure("battle", w.battle);
  std::fflush(stdout);
  leave_scratch_copy();
  // The library's own end is not timed, nor needed.
  _exit(0);
}

WindowFigures time_window_frames(bool smoke) {
  WindowFigures w;
  PrivateDisplay display;
  if (display.name.empty()) return w;
  const std::string program = fs::read_symlink("/proc/self/exe").string();
  const std::string command =
      "DISPLAY=" + display.name + " '" + program + "' --window-frames" + (smoke ? " --smoke" : "") + " 2>/dev/null";
  FILE *child = popen(command.c_str(), "r");
  if (!child) return w;
  char line[256], name[32];
  SpreadFigure f;
  while (std::fgets(line, sizeof line, child)) {
    if (std::sscanf(line, "%31s %lf %lf %d", name, &f.median, &f.ninth_tenth, &f.count) != 4) continue;
    const std::string n = name;
    if (n == "copy") w.copy = f;
    else if (n == "step") w.step = f;
    else if (n == "redraw") w.redraw = f;
    else if (n == "battle_frame") w.battle_frame = f;
    else if (n == "battle") w.battle = f;
  }
  pclose(child);
  return w;
}

void print_window_figures(const WindowFigures &w) {
  std::printf("\nin a window (Xvfb), with the window's present: processor time of the process, the median and the\n"
              "slowest tenth of the calls, each as a ratio to the median of one whole 640x480 copy of the same run\n");
  const char *format = "%-52s %11s %11s %8s %8s %6s  %s\n";
  std::printf(format, "figure", "median", "9 of 10", "ratio", "9 of 10", "goal", "");
  std::printf("%s\n", std::string(112, '-').c_str());
  auto ratio = [&](double seconds) {
    char text[16];
    if (seconds < 0 || w.copy.median <= 0) return std::string("-");
    std::snprintf(text, sizeof text, "%.1f", seconds / w.copy.median);
    return std::string(text);
  };
  auto row = [&](const char *name, const SpreadFigure &f, double goal_ratio) {
    char goal[16] = "";
    if (goal_ratio > 0) std::snprintf(goal, sizeof goal, "<= %.0f", goal_ratio);
    const bool run = f.median >= 0 && w.copy.median > 0;
    std::printf(format, name, duration_text(f.median).c_str(), duration_text(f.ninth_tenth).c_str(),
                ratio(f.median).c_str(), ratio(f.ninth_tenth).c_str(), goal,
                goal_ratio > 0 ? met_text(run, run && f.median <= goal_ratio * w.copy.median) : "");
  };
  row("one whole 640x480 copy, for scale", w.copy, 0);
  row("exploration step (100 people, sight, redraw, present)", w.step, 8);
  row("exploration redraw and present, the party walking", w.redraw, 0);
  row("battle frame and present, 8 against 50 steered", w.battle_frame, 10);
  row("quick-combat battle, 8 against 50, drawn", w.battle, 0);
  std::printf("calls: %d copies, %d steps, %d redraws, %d battle frames, %d battles\n", w.copy.count, w.step.count,
              w.redraw.count, w.battle_frame.count, w.battle.count);
}

}  // namespace figures
