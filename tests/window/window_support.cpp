/*
 * Runs the real game in a virtual X display and compares its window with pictures the headless
 * game drew. The headless helpers start a game and write saves, then GameWindow forks Xvfb and the
 * game, types through xdotool and reads the window back through xwd and convert. Most keys are
 * paced by the screen: the next one goes once the picture has changed and held still for two
 * shots. The load and quit helpers count steps from where a menu's highlight stands, so they
 * depend on the order of calls: pass the splash, load, play, return to the title menu, quit.
 */
#include "window/window_support.h"

#include "base/game.h"
#include "front/startup.h"
#include "front/title_menu.h"
#include "levels/level_files.h"
#include "levels/level_state.h"
#include "platform/device.h"
#include "saves/save_game.h"
#include "saves/saved_games.h"
#include "support/headless.h"
#include "support/new_game_keys.h"
#include "world_data/tile_table.h"

#include <allegro.h>
#include <gtest/gtest.h>
#include <filesystem>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <chrono>
#include <thread>
#include <unistd.h>

namespace window_test {
namespace {

// The exit status is dropped, so callers judge by the text: empty means that nothing was printed
// or no shell could be started. Trailing line ends go, so that a window id can be pasted straight
// into the next command.
std::string run_capture(const std::string &command) {
  std::string out;
  FILE *p = popen(command.c_str(), "r");
  if (!p) return out;
  char buf[512];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

void sleep_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

bool on_path(const char *tool) {
  return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace

// Compares every second pixel both ways, 176 x 176 points, and returns the matching share rounded
// down. The view lies at (10, 10) in the window and the last sample is at (360, 360), so the
// screenshot must reach that far.
int map_view_match_percent(const std::vector<int> &view, const RGB *palette, const Screenshot &s) {
  int close = 0, total = 0;
  for (int y = 0; y < 352; y += 2)
    for (int x = 0; x < 352; x += 2) {
      // The mask keeps the index inside the 256 colours even for the -1 stored where no headless
      // picture was taken: -1 becomes 255.
      const RGB &c = palette[view[y * 352 + x] & 255];
      const Rgb &p = s.at(10 + x, 10 + y);
      ++total;
      // Palette components run from 0 to 63, screenshot ones from 0 to 255: 32 scales to 32 * 255
      // / 63 = 129, so 117 to 141 counts as close.
      close += std::abs(p.r - c.r * 255 / 63) <= 12 && std::abs(p.g - c.g * 255 / 63) <= 12 &&
               std::abs(p.b - c.b * 255 / 63) <= 12;
    }
  return close * 100 / total;
}

bool tools_present() {
  return on_path("Xvfb") && on_path("xdotool") && on_path("xwd") && on_path("convert");
}

// The paths are relative: the current directory has to be the one later given to GameWindow, or
// the real game would not find these options.
void write_window_options() {
  std::filesystem::create_directories("Saved");
  FILE *cfg = std::fopen("tamv.cfg", "w");
  std::fputs("[Main]\nGraphicsMode = 1\n[Sounds]\nSoundsOn = 0\n", cfg);
  std::fclose(cfg);
}

// Ends when the scripted keys run out: the next key read throws ScriptExhausted, which unwinds out
// of the menu and leaves the started game in the globals.
void new_game_headless(const char *party_name) {
  test::script_new_game_keys(party_name);
  try {
    run_startup();
    run_title_menu();
  } catch (const platform::ScriptExhausted &) {
  }
}

void end_headless_game() {
  try {
    game.shutdown_game();
  } catch (const platform::ProcessExit &) {
  }
}

// Besides the save itself, the slot gets its entries in the Games section: slot 3 writes the name
// under "3" and 1 under "3Version". The set_config calls write to Allegro's current config file,
// so use_saved_games_file has to come before them.
void save_into_slot(int slot, const char *party_name) {
  saved_game_slot = slot;
  use_saved_games_file();
  char key[16];
  std::snprintf(key, sizeof key, "%d", slot);
  set_config_string("Games", key, party_name);
  std::snprintf(key, sizeof key, "%dVersion", slot);
  set_config_int("Games", key, 1);
  save_game();
}

// Returns the arrow key that points from the party to the person, or an empty string if nobody of
// the kind has a free side. A person who is hemmed in is passed over for the next one of the same
// kind.
std::string stand_next_to(int kind) {
  for (const LevelNpc &n : level_npcs) {
    if (n.template_ != kind) continue;
    const struct {
      int dx, dy;
      const char *arrow;
    } sides[] = {{-1, 0, "Right"}, {1, 0, "Left"}, {0, -1, "Down"}, {0, 1, "Up"}};
    for (const auto &s : sides) {
      const int x = n.x + s.dx, y = n.y + s.dy;
      if (!cell_in_bounds(x, y) || blocks[checked_block_id(level_map[cell_index(x, y)])].impassable) continue;
      bool taken = false;
      for (const LevelNpc &o : level_npcs) taken = taken || (o.template_ != 0 && o.x == x && o.y == y);
      if (taken) continue;
      game.set_party_position(x, y);
      return s.arrow;
    }
  }
  return "";
}

// A failure leaves its reason in error_ and skips the remaining steps, so tests check started()
// before sending keys. An empty command means the game from the build's own directory.
GameWindow::GameWindow(const std::string &workdir, const std::vector<std::string> &command)
    : workdir_(workdir) {
  // Xvfb picks a free display itself and writes its number once it serves
  // it, so parallel test programs (and other checkouts' tests) never meet.
  int ready[2];
  if (pipe(ready) != 0) {
    error_ = "no pipe for Xvfb";
    return;
  }
  xvfb_pid_ = fork();
  if (xvfb_pid_ == 0) {
    close(ready[0]);
    int devnull = open("/dev/null", O_WRONLY);
    dup2(devnull, 1);
    dup2(devnull, 2);
    // Descriptors from pipe() stay open across exec, so Xvfb can be told the number of the write
    // end.
    std::string fd = std::to_string(ready[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x600x24", "-nolisten",
           "tcp", (char *)nullptr);
    _exit(127);
  }
  // The parent's copy of the write end must go: only when no writer is left does read report the
  // end, which ends the loop below at once if Xvfb dies.
  close(ready[1]);
  std::string number;
  char c;
  // Xvfb ends the number with a line end; a closed pipe means it gave up.
  struct pollfd waiting = {ready[0], POLLIN, 0};
  while (poll(&waiting, 1, 20000) == 1 && read(ready[0], &c, 1) == 1 && c != '\n') number += c;
  close(ready[0]);
  if (number.empty()) {
    error_ = "Xvfb did not start";
    return;
  }
  display_ = std::atoi(number.c_str());
  std::string disp = ":" + number;
  // Set in the test's own process, so that the game and every later xdotool and xwd command
  // inherit it.
  setenv("DISPLAY", disp.c_str(), 1);

  std::vector<std::string> args = command;
  if (args.empty()) args.push_back(test::game_dir() + "/tamvorisk");
  std::vector<char *> argv;
  for (std::string &a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  game_pid_ = fork();
  if (game_pid_ == 0) {
    if (chdir(workdir_.c_str()) != 0) _exit(126);
    int out = open("game.out", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, 1);
    dup2(out, 2);
    // A leak report would change the game's exit code, which the tests compare with 0.
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    execv(argv[0], argv.data());
    _exit(127);
  }
  for (int i = 0; i < 200 && window_id_.empty(); ++i) {
    sleep_ms(100);
    window_id_ = run_capture("xdotool search --name '^Tamvorisk$' 2>/dev/null | head -n 1");
  }
  if (window_id_.empty()) error_ = "the game's window did not appear: " + output();
}

// The game goes first, while its display still stands. wait_exit sets game_pid_ to -1 once it has
// collected the process, so an ended game is not signalled again.
GameWindow::~GameWindow() {
  if (game_pid_ > 0) {
    kill(game_pid_, SIGKILL);
    waitpid(game_pid_, nullptr, 0);
  }
  if (xvfb_pid_ > 0) {
    kill(xvfb_pid_, SIGTERM);
    waitpid(xvfb_pid_, nullptr, 0);
  }
}

std::string GameWindow::output() const { return test::read_file(workdir_ + "/game.out"); }

// Reads the whole output file each time, so text printed before the call counts too.
bool GameWindow::wait_for_output(const std::string &text, int seconds) {
  for (int i = 0; i < seconds * 10; ++i) {
    if (output().find(text) != std::string::npos) return true;
    sleep_ms(100);
  }
  return false;
}

// Returns when xdotool has sent the key, not when the game has acted on it.
void GameWindow::key(const std::string &name) {
  // Real key events go to the focused window: focus the game's first.
  std::system(("xdotool windowfocus " + window_id_ + " key " + name + " >/dev/null 2>&1").c_str());
}

void GameWindow::hold_key(const std::string &name, int ms) {
  std::system(("xdotool windowfocus " + window_id_ + " keydown " + name + " >/dev/null 2>&1").c_str());
  sleep_ms(ms);
  std::system(("xdotool keyup " + name + " >/dev/null 2>&1").c_str());
}

// Returns true only if a complete picture was read into out; a file cut short gives false.
bool GameWindow::screenshot(Screenshot &out, const std::string &save_png) {
  // The library may replace its window when the graphics mode is set.
  std::string now = run_capture("xdotool search --name '^Tamvorisk$' 2>/dev/null | tail -n 1");
  if (!now.empty()) window_id_ = now;
  std::string ppm = workdir_ + "/shot.ppm";
  std::string cmd = "xwd -silent -id " + window_id_ + " | convert xwd:- " + ppm + " 2>/dev/null";
  int rc = std::system(cmd.c_str());
  // The shell reports the status of the last command in the pipe: a failing xwd shows up because
  // convert then gets no image.
  if (rc != 0) {
    error_ = "screenshot failed (" + std::to_string(rc) + "): " + cmd + " windows: " +
             run_capture("xdotool search --name Tamvorisk 2>&1") + " output: " + output();
    return false;
  }
  if (!save_png.empty()) std::system(("convert " + ppm + " " + save_png + " 2>/dev/null").c_str());
  std::ifstream in(ppm, std::ios::binary);
  // A PPM header: magic, width, height, maximum, with '#' comment lines between.
  std::string magic;
  int fields[3] = {0, 0, 0};
  in >> magic;
  // The counter moves only when a number is read, so comment lines use up none of the three
  // fields.
  for (int i = 0; i < 3 && in;) {
    in >> std::ws;
    if (in.peek() == '#') {
      std::string comment;
      std::getline(in, comment);
      continue;
    }
    in >> fields[i++];
  }
  // Exactly one byte separates the header from the pixels. Skipping all whitespace here could
  // swallow pixel bytes with values such as 10 or 32.
  in.get();
  out.width = fields[0];
  out.height = fields[1];
  if (magic != "P6" || out.width <= 0 || out.height <= 0) return false;
  out.pixels.resize(static_cast<size_t>(out.width) * out.height);
  for (Rgb &p : out.pixels) {
    unsigned char c[3];
    in.read(reinterpret_cast<char *>(c), 3);
    p = {c[0], c[1], c[2]};
  }
  return static_cast<bool>(in);
}

namespace {

bool same_pixels(const Screenshot &a, const Screenshot &b) {
  if (a.width != b.width || a.height != b.height) return false;
  for (size_t i = 0; i < a.pixels.size(); ++i)
    if (a.pixels[i].r != b.pixels[i].r || a.pixels[i].g != b.pixels[i].g || a.pixels[i].b != b.pixels[i].b)
      return false;
  return true;
}

bool all_black(const Screenshot &s) {
  for (const Rgb &p : s.pixels)
    if (p.r || p.g || p.b) return false;
  return true;
}

}  // namespace

// Succeeds when two shots in a row are equal, not black and different from before. With before = A
// and shots A, A, B, B, the fourth one returns true. A picture that keeps moving runs into the
// time limit and gives false.
bool GameWindow::wait_for_new_screen(Screenshot &shot, int seconds, const Screenshot *before) {
  using clock = std::chrono::steady_clock;
  const auto end = clock::now() + std::chrono::seconds(seconds);
  Screenshot previous;
  bool have_previous = false;
  while (clock::now() < end) {
    if (!screenshot(shot)) {
      sleep_ms(100);
      continue;
    }
    const bool fresh = shot.width > 0 && !all_black(shot) && !(before && same_pixels(shot, *before));
    if (fresh && have_previous && same_pixels(shot, previous)) return true;
    previous = shot;
    // Only a fresh shot may be the first of a pair, so a lingering old screen never counts as
    // settled.
    have_previous = fresh;
    sleep_ms(100);
  }
  return false;
}

void GameWindow::pause_ms(int ms) { sleep_ms(ms); }

// The old screen is taken before the key goes out, or a quick answer would pass for the old
// picture. A key that changes nothing costs the full wait and returns false.
bool GameWindow::key_for_new_screen(const std::string &name, int seconds) {
  Screenshot before, after;
  if (!screenshot(before)) return false;
  key(name);
  return wait_for_new_screen(after, seconds, &before);
}

bool GameWindow::pass_splash() {
  if (!wait_for_output("Entering graphics mode...\n", 30)) return false;
  Screenshot splash, menu;
  if (!wait_for_new_screen(splash, 30)) return false;
  key("space");
  return wait_for_new_screen(menu, 30, &splash);
}

// The slot is a number of steps down from the highlight, which the load menu keeps on the last
// choice: after slot 0 was loaded, 1 picks slot 1, and 1 again picks slot 2.
void GameWindow::load_saved_game(int slot, bool first_load) {
  // Each key moves the highlight or opens the next screen: the next key
  // goes once the screen shows it.
  if (first_load) key_for_new_screen("Down");
  key_for_new_screen("Return");  // the load menu
  for (int i = 0; i < slot; ++i) key_for_new_screen("Down");
  key_for_new_screen("Return", 20);  // the game, loaded
}

// Expects the title menu with Load game still chosen. Returns the exit code, or -1 if the game
// still runs after three tries of about five seconds.
int GameWindow::quit_from_title() {
  key_for_new_screen("Up");
  int code = -1;
  for (int attempt = 0; attempt < 3 && code == -1; ++attempt) {
    key_for_new_screen("Up");
    key("Return");
    code = wait_exit(5);
  }
  return code;
}

// A game ended by a signal gives 128 plus its number, so an abort (6) gives 134 and cannot be
// taken for a normal 0.
int GameWindow::wait_exit(int seconds) {
  for (int i = 0; i < seconds * 10; ++i) {
    int status;
    if (waitpid(game_pid_, &status, WNOHANG) == game_pid_) {
      game_pid_ = -1;
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    sleep_ms(100);
  }
  return -1;
}

namespace {

// The headless game's key for an X key name.
void script_x_key(const std::string &name) {
  struct Named {
    const char *name;
    int scancode, character;
  } keys[] = {{"Tab", KEY_TAB, 9},    {"space", KEY_SPACE, ' '}, {"Return", KEY_ENTER, 13}, {"End", KEY_END, 0},
              {"Right", KEY_RIGHT, 0}, {"Left", KEY_LEFT, 0},    {"Up", KEY_UP, 0},         {"Down", KEY_DOWN, 0}};
  for (const Named &k : keys)
    if (name == k.name) {
      platform::script_key(k.scancode, k.character);
      return;
    }
  platform::script_key(0, name.size() == 1 ? name[0] : 0);
}

// The palette is flat, three numbers to a colour: colour 5 has its red, green and blue at 15, 16
// and 17.
int match_percent(const ScreenStep &step, const Screenshot &s) {
  int close = 0, total = 0;
  for (int y = 0; y < 480; y += 2)
    for (int x = 0; x < 640; x += 2) {
      const int c = step.screen[y * 640 + x] & 255;
      const Rgb &p = s.at(x, y);
      ++total;
      close += std::abs(p.r - step.palette[3 * c] * 255 / 63) <= 12 &&
               std::abs(p.g - step.palette[3 * c + 1] * 255 / 63) <= 12 &&
               std::abs(p.b - step.palette[3 * c + 2] * 255 / 63) <= 12;
    }
  return close * 100 / total;
}

}  // namespace

// Replays everything from the save in slot 0 and fills in only steps[upto], so each step needs a
// call of its own before its picture can be compared.
void play_steps_headless(std::vector<ScreenStep> &steps, size_t upto) {
  saved_game_slot = 0;
  load_game();
  platform::reset_script();
  int typed = 0;
  for (size_t s = 0; s <= upto; ++s)
    for (const std::string &k : steps[s].keys) {
      script_x_key(k);
      ++typed;
    }
  // Reads count from 0: with 5 keys typed, reads 0 to 4 take them, and the picture is kept at read
  // 5, once the last key has been drawn.
  platform::script().snapshot_at_read = typed;
  platform::script_key(KEY_Q, 'q');  // a key the screen ignores, so the picture is kept
  try {
    game.exploration_loop();
  } catch (const platform::ScriptExhausted &) {
  }
  BITMAP *shown = platform::script().snapshot;
  ScreenStep &out = steps[upto];
  out.screen.assign(640 * 480, -1);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) out.screen[y * 640 + x] = shown ? getpixel(shown, x, y) : -1;
  out.palette.clear();
  for (int c = 0; c < 256; ++c) {
    const RGB &rgb = platform::script().palette[c];
    out.palette.insert(out.palette.end(), {rgb.r, rgb.g, rgb.b});
  }
}

// Both steps must have been played headless already: the length comes from a, and b is read at the
// same indices.
int differing(const ScreenStep &a, const ScreenStep &b) {
  int n = 0;
  for (size_t i = 0; i < a.screen.size(); ++i) n += a.screen[i] != b.screen[i];
  return n;
}

// Needs the save in slot 0 and a headless picture for every step. A failed ASSERT leaves only this
// function; the calling test goes on.
void expect_play_in_window(const std::string &dir, const std::vector<ScreenStep> &steps, const std::string &name,
                           int key_ms) {
  end_headless_game();
  GameWindow win(dir);
  ASSERT_TRUE(win.started()) << win.error();
  ASSERT_TRUE(win.pass_splash()) << win.output();
  win.load_saved_game(0, true);
  for (size_t s = 0; s < steps.size(); ++s) {
    SCOPED_TRACE(steps[s].what);
    // Keys typed ahead of a screen may be lost where it empties the queue:
    // they go one at a time, the last one's screen awaited as the headless
    // game showed it.
    for (const std::string &k : steps[s].keys) {
      win.key(k);
      usleep(key_ms * 1000);
    }
    Screenshot shot;
    std::string png = std::string(TAMV_BINARY_DIR) + "/" + name + "_" + std::to_string(s) + ".png";
    win.wait_until_shown(shot, 10, [&](const Screenshot &now) { return match_percent(steps[s], now) >= 95; });
    ASSERT_TRUE(win.screenshot(shot, png)) << win.error();
    EXPECT_GE(match_percent(steps[s], shot), 95) << "the screen differs; see " << png;
  }
  win.key_for_new_screen("Escape");
  win.key_for_new_screen("ctrl+q");  // the question
  win.key_for_new_screen("y");       // the title menu
  // The title menu keeps Load game chosen: up past New game to Quit.
  win.key_for_new_screen("Up");
  int code = -1;
  for (int attempt = 0; attempt < 3 && code == -1; ++attempt) {
    win.key_for_new_screen("Up");
    win.key("Return");
    code = win.wait_exit(5);
  }
  EXPECT_EQ(code, 0) << win.output();
}

}  // namespace window_test
