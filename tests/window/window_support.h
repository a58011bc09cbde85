// Runs the real game binary in a real window on a private Xvfb display,
// drives it with xdotool and takes screenshots of its window.
#pragma once

#include <string>
#include <vector>

namespace window_test {

struct Rgb {
  int r, g, b;
};

struct Screenshot {
  int width = 0, height = 0;
  std::vector<Rgb> pixels;
  const Rgb &at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

class GameWindow {
 public:
  // Starts Xvfb and the game (or another program with its arguments) in the
  // given working directory.
  GameWindow(const std::string &workdir, const std::vector<std::string> &command = {});
  ~GameWindow();
  bool started() const { return window_id_.size() > 0; }
  // Waits until the game's standard output holds the text; false on timeout.
  bool wait_for_output(const std::string &text, int seconds);
  std::string output() const;
  // Sends one key by its X name ("space", "Return", "Escape", "Down" ...).
  void key(const std::string &name);
  // Holds one key down for that many milliseconds, then lets it go.
  void hold_key(const std::string &name, int ms);
  bool screenshot(Screenshot &out, const std::string &save_png = "");
  // Waits for the game to end; returns its exit code, or -1 on timeout.
  int wait_exit(int seconds);
  const std::string &error() const { return error_; }
  // Waits for start-up to reach the graphics mode, then passes the splash
  // picture with a key; false when start-up never got there.
  bool pass_splash();
  // From the title menu, Load game and the saved game in that slot of the
  // load menu's first column. The menu keeps Load game chosen after a game,
  // so only the first load steps down to it.
  void load_saved_game(int slot, bool first_load);

 private:
  int display_ = 0;
  int xvfb_pid_ = -1;
  int game_pid_ = -1;
  std::string workdir_;
  std::string window_id_;
  std::string error_;
};

// True when Xvfb, xdotool, xwd and convert are all on this machine.
bool tools_present();

// A screen the headless game showed, as palette indexes, with its palette
// (64 levels per component).
struct HeadlessScreen {
  std::vector<int> pixels;  // 640 x 480, row by row; -1 where nothing was kept
  Rgb palette[256];
};
// The screen the scripted game kept at its snapshot read (see
// ScriptedDevice::snapshot_at_read), with the palette then set.
HeadlessScreen kept_headless_screen();
// Percent of the sampled pixels (every other row and column) whose colour in
// the shot lies within 12 of the headless picture's.
int match_percent(const HeadlessScreen &headless, const Screenshot &shot);
// How many pixels two headless pictures do not share.
int differing_pixels(const HeadlessScreen &a, const HeadlessScreen &b);

// Writes the options of a real-window run into the working directory: a
// window, no sound.
void write_window_options();
// Starts the game headless and plays New game with a party of that name up
// to the first key the exploration loop waits for (the game is then live on
// level 1, its first save in slot 0).
void new_game_headless(const char *party_name);
// Saves the live game into the slot, with a registry entry of that name.
void save_into_slot(int slot, const char *party_name);

}  // namespace window_test
