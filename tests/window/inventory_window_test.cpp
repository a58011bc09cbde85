// The inventory screen in the real window: a new party's first member, his
// helmet taken off and put on again. Each step is played headless first; the
// real game, given the same keys, must show the same screen.
#include "base/game.h"
#include "characters/character.h"
#include "platform/device.h"
#include "support/headless.h"
#include "window/window_support.h"
#include "world/level_files.h"
#include "world/save_game.h"
#include "world/saved_games.h"

#include <gtest/gtest.h>

#include <allegro.h>

#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct Step {
  const char *what;
  std::vector<std::string> keys;  // X key names, typed after the previous step's
  std::vector<int> screen;        // what the headless game showed then
  PALETTE palette;
  std::string helmet;             // what the first member wore on his head then
};

int scancode_of(const std::string &name) {
  if (name == "Tab") return KEY_TAB;
  if (name == "space") return KEY_SPACE;
  if (name == "End") return KEY_END;
  return 0;
}

int character_of(const std::string &name) {
  if (name == "Tab") return 9;
  if (name == "space") return ' ';
  if (name.size() == 1) return name[0];
  return 0;
}

// Plays the keys of every step up to this one from the saved game and keeps
// the screen as it stood when the game waited for the next key.
void play_headless(const std::vector<Step> &steps, size_t upto, Step &out) {
  saved_game_slot = 0;
  load_game();
  platform::reset_script();
  int typed = 0;
  for (size_t s = 0; s <= upto; ++s)
    for (const std::string &k : steps[s].keys) {
      platform::script_key(scancode_of(k), character_of(k));
      ++typed;
    }
  platform::script().snapshot_at_read = typed;
  platform::script_key(KEY_Q, 'q');  // a key the screen ignores, so the picture is kept
  try {
    game.exploration_loop();
  } catch (const platform::ScriptExhausted &) {
  }
  BITMAP *shown = platform::script().snapshot;
  out.screen.assign(640 * 480, -1);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) out.screen[y * 640 + x] = shown ? getpixel(shown, x, y) : -1;
  std::memcpy(out.palette, platform::script().palette, sizeof(PALETTE));
  out.helmet = characters[0].worn[WORN_HELMET].name;
}

int match_percent(const Step &step, const window_test::Screenshot &s) {
  int close = 0, total = 0;
  for (int y = 0; y < 480; y += 2)
    for (int x = 0; x < 640; x += 2) {
      const RGB &c = step.palette[step.screen[y * 640 + x] & 255];
      const window_test::Rgb &p = s.at(x, y);
      ++total;
      close += std::abs(p.r - c.r * 255 / 63) <= 12 && std::abs(p.g - c.g * 255 / 63) <= 12 &&
               std::abs(p.b - c.b * 255 / 63) <= 12;
    }
  return close * 100 / total;
}

// How many pixels differ between two headless pictures.
int differing(const Step &a, const Step &b) {
  int n = 0;
  for (size_t i = 0; i < a.screen.size(); ++i) n += a.screen[i] != b.screen[i];
  return n;
}

}  // namespace

TEST(RealWindow, TheNewPartysInventoryAndAHelmetTakenOffAndPutOn) {
  if (!window_test::tools_present()) GTEST_SKIP() << "Xvfb, xdotool, xwd or convert missing";
  test::headless();
  test::TempDir dir;
  dir.link_all_game_files();
  window_test::write_window_options();
  window_test::new_game_headless("Pack");
  ASSERT_STRNE(characters[0].worn[WORN_HELMET].name, "") << "the first member starts without a helmet";
  const std::string helmet = characters[0].worn[WORN_HELMET].name;
  window_test::save_into_slot(0, "Pack");

  std::vector<Step> steps = {
      {"the inventory of the first member", {"i"}, {}, {}},
      {"the helmet taken off", {"Tab", "space"}, {}, {}},
      {"the helmet put on again", {"Tab", "End", "space"}, {}, {}},
  };
  for (size_t s = 0; s < steps.size(); ++s) play_headless(steps, s, steps[s]);
  // The headless game itself took the helmet off and put it on again.
  EXPECT_EQ(steps[0].helmet, helmet);
  EXPECT_EQ(steps[1].helmet, "");
  EXPECT_EQ(steps[2].helmet, helmet);
  EXPECT_GT(differing(steps[0], steps[1]), 0);
  EXPECT_GT(differing(steps[1], steps[2]), 0);
  try {
    game.shutdown_game();
  } catch (const platform::ProcessExit &) {
  }

  window_test::GameWindow win(dir.path());
  ASSERT_TRUE(win.started()) << win.error();
  ASSERT_TRUE(win.pass_splash()) << win.output();
  win.load_saved_game(0, true);
  for (size_t s = 0; s < steps.size(); ++s) {
    SCOPED_TRACE(steps[s].what);
    for (const std::string &k : steps[s].keys) {
      win.key(k);
      usleep(400 * 1000);
    }
    usleep(800 * 1000);
    window_test::Screenshot shot;
    std::string png = std::string(TAMV_BINARY_DIR) + "/inventory_" + std::to_string(s) + ".png";
    ASSERT_TRUE(win.screenshot(shot, png)) << win.error();
    EXPECT_GE(match_percent(steps[s], shot), 95) << "the screen differs; see " << png;
  }
  win.key("Escape");
  usleep(600 * 1000);
  win.key("ctrl+q");
  usleep(600 * 1000);
  win.key("y");
  usleep(900 * 1000);
  // The title menu keeps Load game chosen: up past New game to Quit.
  win.key("Up");
  usleep(300 * 1000);
  int code = -1;
  for (int attempt = 0; attempt < 3 && code == -1; ++attempt) {
    win.key("Up");
    usleep(300 * 1000);
    win.key("Return");
    code = win.wait_exit(5);
  }
  EXPECT_EQ(code, 0) << win.output();
}
