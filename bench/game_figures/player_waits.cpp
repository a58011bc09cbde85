#include "game_figures/player_waits.h"
#include "game_figures/startup_processes.h"

#include <allegro.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/context_modes.h"
#include "base/game.h"
#include "base/mode_words.h"
#include "characters/party_state.h"
#include "game_figures/clocks.h"
#include "levels/level_files.h"
#include "levels/level_state.h"
#include "map_turn/game_clock.h"
#include "platform/device.h"
#include "platform/device_script.h"
#include "saves/save_game.h"
#include "saves/saved_games.h"

namespace fs = std::filesystem;

namespace figures {
namespace {


long file_size(const char *path) {
  struct stat st;
  return stat(path, &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

// The levels a player's walk has left since the last save: their state
// files written anew, so the save's copies of them are made again.
constexpr int levels_left_between_saves = 2;
// The commit record names a save's files, a line each: a few hundred bytes.
constexpr long commit_record_bytes = 600;

// Between two saves the party steps, the clock moves on a day (so the
// registry's summary changes too) and levels are left.
bool change_the_game(int round) {
  party_x = 30 + round % 20;
  game_clock.day = 100 + round % 200;
  ++game_clock.total_days;
  for (int i = 0; i < levels_left_between_saves; ++i) {
    const int level = 1 + (round * levels_left_between_saves + i) % 40;
    if (write_level_state_file(level) != 0) return false;
  }
  return true;
}

// The floor under a save: the safe writing of the files it writes, of their
// sizes, and nothing else: each written whole under a temporary name,
// flushed, synced and renamed over its own, then the directory synced once.
double synced_writes_seconds(const std::vector<long> &sizes) {
  std::vector<char> bytes;
  const double start = wall_seconds();
  for (size_t i = 0; i < sizes.size(); ++i) {
    bytes.assign(static_cast<size_t>(std::max(0L, sizes[i])), static_cast<char>('a' + i));
    const std::string name = "Saved/floor" + std::to_string(i);
    FILE *out = std::fopen((name + ".tmp").c_str(), "wb");
    if (!out) return -1;
    bool failed = std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size();
    failed = std::fflush(out) != 0 || fsync(fileno(out)) != 0 || failed;
    failed = std::fclose(out) != 0 || failed;
    if (failed || std::rename((name + ".tmp").c_str(), name.c_str()) != 0) return -1;
  }
  const int directory = open("Saved", O_RDONLY);
  const bool synced = directory >= 0 && fsync(directory) == 0;
  if (directory >= 0) close(directory);
  return synced ? wall_seconds() - start : -1;
}

void remove_floor_files(size_t count) {
  for (size_t i = 0; i < count; ++i) std::remove(("Saved/floor" + std::to_string(i)).c_str());
}

// The wait from the moment the load menu asks for its key to the game
// loaded: the Enter key is given when the menu asks for it, and the clock
// starts there.
double load_asked_at = -1;
void enter_when_asked(bool blocking) {
  if (!blocking) return;
  load_asked_at = wall_seconds();
  platform::script_key(KEY_ENTER, 13);
}

}  // namespace

bool time_save_and_load_as_played(bool (*prepare_game)(), int calls, PlayerWaits &out) {
  if (!prepare_game()) return false;
  // The party registered in slot 0 as party creation does it, so the load
  // menu lists the game and opens on it.
  begin_party_registration();
  register_new_party(party_name);
  if (saved_game_slot != 0) return false;
  new_game_setup = 1;
  if (write_saved_game() != 0) return false;  // the first save, quiet
  // From here on the game is played: every save is a player's Ctrl+S.
  new_game_setup = 0;
  context_mode = context_none;
  std::vector<double> saves, floors, loads;
  double save_processor = 0, load_processor = 0, floor_processor = 0;
  for (int round = 0; round < calls; ++round) {
    if (!change_the_game(round)) return false;
    platform::reset_script();
    double wall = wall_seconds(), cpu = processor_seconds();
    save_game();
    save_processor += processor_seconds() - cpu;
    saves.push_back(wall_seconds() - wall);
    // save_game tells a failure in a box that waits for a key.
    if (!platform::script().keys.empty() || file_size("Saved/Commit.sav") >= 0) return false;
    const std::vector<long> sizes = {file_size("Saved/Saved0.pcx"), file_size("Saved/Savegame.g0"),
                                     commit_record_bytes, file_size(saved_games_file_name)};
    out.files_synced = static_cast<int>(sizes.size());
    cpu = processor_seconds();
    const double floor = synced_writes_seconds(sizes);
    floor_processor += processor_seconds() - cpu;
    if (floor < 0) return false;
    floors.push_back(floor);
  }
  for (int round = 0; round < calls; ++round) {
    platform::reset_script();
    void (*kept)(bool) = platform::script().refill;
    platform::script().refill = enter_when_asked;
    load_asked_at = -1;
    double cpu_total = processor_seconds();
    saved_game_slot = game.choose_saved_game();
    const bool chosen = saved_game_slot == 0 && load_asked_at >= 0;
    if (chosen) load_game();
    const double took = wall_seconds() - load_asked_at;
    platform::script().refill = kept;
    if (!chosen || saved_game_slot != 0) return false;
    load_processor += processor_seconds() - cpu_total;
    loads.push_back(took);
    // A load removes the state files; put them back as play would.
    for (int level = 1; level <= 40; ++level) restore_level_from_save(level);
  }
  remove_floor_files(static_cast<size_t>(out.files_synced));
  out.save = spread_of(saves, save_processor);
  out.save_floor = spread_of(floors, floor_processor);
  out.load = spread_of(loads, load_processor);
  return true;
}

namespace {

// The processor time every thread of a process has had, in seconds (the
// scheduler's own count, in nanoseconds: the clock ticks of /proc/PID/stat
// are a hundredth of a second, coarser than the whole watch of an idle game).
double process_processor_seconds(pid_t pid) {
  double total = 0;
  std::error_code ec;
  bool any = false;
  for (const auto &task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
    FILE *f = std::fopen((task.path() / "schedstat").c_str(), "r");
    if (!f) continue;
    unsigned long long ns = 0;
    if (std::fscanf(f, "%llu", &ns) == 1) {
      total += static_cast<double>(ns) * 1e-9;
      any = true;
    }
    std::fclose(f);
  }
  return any ? total : -1;
}

void pause_seconds(double s) { usleep(static_cast<useconds_t>(s * 1e6)); }

// A child process with its standard output and error thrown away (or its
// output into `output_fd` when that is not -1).
pid_t start_program(const std::vector<std::string> &command, const std::string &display, int output_fd = -1) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  const int devnull = open("/dev/null", O_WRONLY);
  dup2(output_fd >= 0 ? output_fd : devnull, 1);
  dup2(devnull, 2);
  if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
  std::vector<char *> argv;
  for (const std::string &word : command) argv.push_back(const_cast<char *>(word.c_str()));
  argv.push_back(nullptr);
  execvp(argv[0], argv.data());
  _exit(127);
}

// Runs a program to its end; its standard output.
std::string output_of(const std::vector<std::string> &command, const std::string &display) {
  int out[2];
  if (pipe(out) != 0) return "";
  const pid_t pid = start_program(command, display, out[1]);
  close(out[1]);
  std::string text;
  char buffer[256];
  ssize_t n;
  while ((n = read(out[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
  close(out[0]);
  if (pid > 0) waitpid(pid, nullptr, 0);
  return text;
}


// The game's window, once it has one ("" when it never came).
std::string game_window(const std::string &display) {
  for (int look = 0; look < 200; ++look) {
    std::string id = output_of({"xdotool", "search", "--name", "^Tamvorisk$"}, display);
    if (const size_t end = id.find('\n'); end != std::string::npos) id.resize(end);
    if (!id.empty()) return id;
    pause_seconds(0.1);
  }
  return "";
}

void press(const std::string &display, const std::string &window, const char *key) {
  output_of({"xdotool", "windowfocus", window, "key", key}, display);
}

// True when the process ended within the seconds.
bool ended_within(pid_t pid, double seconds) {
  for (int look = 0; look < seconds * 20; ++look) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return true;
    pause_seconds(0.05);
  }
  return false;
}

}  // namespace

void time_title_idle(int windows, double window_seconds, PlayerWaits &out) {
  const PrivateDisplay display;
  if (display.name.empty()) return;
  // The game's options ask for a window, silent; the options it had are put back.
  std::string kept_options;
  const bool had_options = fs::exists("tamv.cfg");
  if (had_options) {
    FILE *f = std::fopen("tamv.cfg", "rb");
    char buffer[4096];
    size_t n;
    while (f && (n = std::fread(buffer, 1, sizeof buffer, f)) > 0) kept_options.append(buffer, n);
    if (f) std::fclose(f);
  }
  if (FILE *cfg = std::fopen("tamv.cfg", "w")) {
    std::fputs("[Main]\nGraphicsMode = 1\n[Sounds]\nSoundsOn = 0\n", cfg);
    std::fclose(cfg);
  }
  const pid_t game_pid = start_program({std::string(TAMV_GAME_DIR) + "/tamvorisk"}, display.name);
  const std::string window = game_pid > 0 ? game_window(display.name) : "";
  std::vector<double> shares;
  if (!window.empty()) {
    // The splash picture waits for a key; the title menu comes after it.
    pause_seconds(1.0);
    press(display.name, window, "space");
    pause_seconds(1.0);
    for (int w = 0; w < windows; ++w) {
      const double cpu = process_processor_seconds(game_pid), wall = wall_seconds();
      pause_seconds(window_seconds);
      const double cpu_after = process_processor_seconds(game_pid), took = wall_seconds() - wall;
      if (cpu < 0 || cpu_after < 0) break;
      shares.push_back((cpu_after - cpu) / took);
    }
    // Up from New game wraps to Quit: a game that ends on it was at its title menu.
    press(display.name, window, "Up");
    pause_seconds(0.3);
    press(display.name, window, "Return");
  }
  if (game_pid > 0) {
    out.idle_at_title = !window.empty() && ended_within(game_pid, 5);
    if (!out.idle_at_title) {
      kill(game_pid, SIGKILL);
      waitpid(game_pid, nullptr, 0);
    }
  }
  if (had_options) {
    if (FILE *cfg = std::fopen("tamv.cfg", "wb")) {
      std::fwrite(kept_options.data(), 1, kept_options.size(), cfg);
      std::fclose(cfg);
    }
  } else {
    std::remove("tamv.cfg");
  }
  if (out.idle_at_title) out.idle = spread_of(shares, 0);
}

void print_player_waits(const PlayerWaits &w, const char *table_format,
                        void (*row)(const std::string &figure, double ours, double goal, std::string note)) {
  const std::string of_calls = " of " + std::to_string(w.save.count);
  row("save, a player's Ctrl+S on a changed game, median" + of_calls, w.save.median, 0, "");
  row("  nine saves of ten within", w.save.ninth_tenth, 0, "");
  row("  its processor time", w.save.processor, 0, "");
  row("  the floor: its " + std::to_string(w.files_synced) + " files written, synced, renamed; median",
      w.save_floor.median, 0, "");
  row("    nine of ten within", w.save_floor.ninth_tenth, 0, "");
  char ratio[32] = "-";
  const bool timed = w.save.median > 0 && w.save_floor.median > 0;
  if (timed) std::snprintf(ratio, sizeof ratio, "%.2f", w.save.median / w.save_floor.median);
  std::printf(table_format, "  the save's median to the floor's", ratio, "<= 3.00",
              !timed ? "not run" : (w.save.median <= 3 * w.save_floor.median ? "met" : "MISSED"));
  row("load, the load menu's Enter to the game, median of " + std::to_string(w.load.count), w.load.median, 0, "");
  row("  nine loads of ten within", w.load.ninth_tenth, 0, "");
  row("  its processor time", w.load.processor, 0, "");
  auto share = [&](const char *figure, double value, bool goal) {
    char text[32] = "-";
    if (value >= 0) std::snprintf(text, sizeof text, "%.2f%%", 100 * value);
    std::printf(table_format, figure, text, goal ? "< 0.50%" : "",
                !goal ? "" : (value < 0 ? "not run" : (value < 0.005 ? "met" : "MISSED")));
  };
  const std::string idle_figure = "title menu idle (Xvfb), share of a core, median of " + std::to_string(w.idle.count);
  share(idle_figure.c_str(), w.idle.median, true);
  share("  nine windows of ten within", w.idle.ninth_tenth, false);
}

}  // namespace figures
