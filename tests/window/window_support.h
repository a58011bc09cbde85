// Runs the real game binary in a real window on a private Xvfb display,
// drives it with xdotool and takes screenshots of its window.
#pragma once

#include <string>
#include <vector>

struct RGB;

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
  // The game's process.
  int pid() const { return game_pid_; }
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
  // Takes screenshots until two in a row, a tenth of a second apart, are
  // alike, not all black, and (when given) unlike `before`: the screen has
  // settled on something new. The last one is left in `shot`; false when
  // the screen never settled within the seconds.
  bool wait_for_new_screen(Screenshot &shot, int seconds, const Screenshot *before = nullptr);
  // Sends the key and waits until the screen settles on a picture unlike the
  // one it showed before the key; false when it never did within the seconds.
  bool key_for_new_screen(const std::string &name, int seconds = 10);
  // Takes screenshots until `shown` holds for one (kept in `shot`); false
  // when none did within the seconds.
  template <typename Shown>
  bool wait_until_shown(Screenshot &shot, int seconds, Shown shown) {
    for (int look = 0; look < seconds * 5; ++look) {
      if (screenshot(shot) && shot.width > 0 && shown(shot)) return true;
      pause_ms(100);
    }
    return false;
  }
  static void pause_ms(int ms);
  // Waits for start-up to reach the graphics mode and show the splash
  // picture, passes it with a key and waits for the title menu to replace
  // it; false when start-up never got there.
  bool pass_splash();
  // From the title menu, Load game and the saved game in that slot of the
  // load menu's first column. The menu keeps Load game chosen after a game,
  // so only the first load steps down to it.
  void load_saved_game(int slot, bool first_load);
  // From the title menu with Load game chosen, Quit (two steps up) and the
  // game's exit code, or -1 when it never ended.
  int quit_from_title();

 private:
  int display_ = 0;
  int xvfb_pid_ = -1;
  int game_pid_ = -1;
  std::string workdir_;
  std::string window_id_;
  std::string error_;
};

// Of every other pixel of the 352x352 map view the headless game drew (its
// palette indices and palette), the per cent the screenshot shows within a
// small step of the same colour.
int map_view_match_percent(const std::vector<int> &view, const RGB *palette, const Screenshot &s);

// True when Xvfb, xdotool, xwd and convert are all on this machine.
bool tools_present();

// Writes the options of a real-window run into the working directory: a
// window, no sound.
void write_window_options();
// Starts the game headless and plays New game with a party of that name up
// to the first key the exploration loop waits for (the game is then live on
// level 1, its first save in slot 0).
void new_game_headless(const char *party_name);
// Ends the headless game the way the game ends, so that the real one may
// start in the same directory.
void end_headless_game();
// Saves the live game into the slot, with a registry entry of that name.
void save_into_slot(int slot, const char *party_name);
// Puts the party on a free cell next to the first person of the kind on the
// level and returns the X key name of the arrow towards him ("" when there
// is no such person or no free side).
std::string stand_next_to(int kind);

// One step of a play that the real window must show as the headless game
// showed it: the X key names typed after the previous step's keys, and the
// headless screen (palette indices) with its palette (r, g, b of 0..63).
struct ScreenStep {
  const char *what;
  std::vector<std::string> keys;
  std::vector<int> screen;
  std::vector<int> palette;
};
// Loads the game of slot 0, types the keys of steps 0..upto into the
// headless game and keeps in steps[upto] the screen as it stood when the
// game waited for the next key; the game's state is left as the keys made it.
void play_steps_headless(std::vector<ScreenStep> &steps, size_t upto);
// How many pixels differ between the screens of two steps.
int differing(const ScreenStep &a, const ScreenStep &b);
// Ends the headless game and starts the real one in the directory; loads
// the game of slot 0 and gives it each step's keys: after each step its
// screenshot (saved as <name>_<step>.png in the build directory) is expected
// to match the headless screen. Then ESC leaves the step's screen, and the
// game is quit from the title menu with exit code 0.
void expect_play_in_window(const std::string &dir, const std::vector<ScreenStep> &steps, const std::string &name,
                           int key_ms);

}  // namespace window_test
