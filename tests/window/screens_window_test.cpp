// The screens the title menu opens, in the real window: each one shows the
// very picture the game draws on its headless memory screen.
#include "base/game.h"
#include "front/endings.h"
#include "front/startup.h"
#include "platform/device.h"
#include "support/headless.h"
#include "ui/frame_state.h"
#include "ui/help_viewer.h"
#include "ui/options_screen.h"
#include "window/window_support.h"

#include <gtest/gtest.h>

#include <chrono>

#include <allegro.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <unistd.h>

namespace {

struct Expected {
  std::vector<int> pixels;  // palette indices, 640 x 480
  PALETTE palette;
};

// Runs the screen headless until it waits for a key that never comes, and
// keeps what stands on the memory screen then.
bool draw_headless(const std::function<void()> &open, Expected &out) {
  test::headless();
  test::TempDir dir;
  dir.link_all_game_files();
  platform::script_key(KEY_SPACE, ' ');
  try {
    run_startup();
    open();
  } catch (const platform::ScriptExhausted &) {
  } catch (const platform::ProcessExit &) {
    return false;
  }
  BITMAP *scr = platform::screen_bitmap();
  if (!scr) return false;
  out.pixels.resize(640 * 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) out.pixels[y * 640 + x] = getpixel(scr, x, y);
  std::memcpy(out.palette, platform::script().palette, sizeof(PALETTE));
  window_test::end_headless_game();
  return true;
}

// Looks at the window until it shows the expected picture (98 of every 100
// sampled pixels), pressing space once more on the way when asked to.
void expect_shown(window_test::GameWindow &win, const Expected &want, const char *name, bool press_again) {
  window_test::Screenshot shot;
  std::string png = std::string(TAMV_BINARY_DIR) + "/screen_" + name + ".png";
  int close = 0, total = 0, distinct_from_black = 0;
  using clock = std::chrono::steady_clock;
  const auto start = clock::now();
  bool pressed = false;
  for (;;) {
    ASSERT_TRUE(win.screenshot(shot, png)) << win.error();
    ASSERT_EQ(shot.width, 640);
    ASSERT_EQ(shot.height, 480);
    close = total = distinct_from_black = 0;
    for (int y = 0; y < 480; y += 3)
      for (int x = 0; x < 640; x += 5) {
        const RGB &c = want.palette[want.pixels[y * 640 + x]];
        const window_test::Rgb &s = shot.at(x, y);
        ++total;
        close += std::abs(s.r - c.r * 255 / 63) <= 12 && std::abs(s.g - c.g * 255 / 63) <= 12 &&
                 std::abs(s.b - c.b * 255 / 63) <= 12;
        distinct_from_black += (s.r + s.g + s.b) > 30;
      }
    if (close * 100 >= total * 98) break;
    const auto waited = clock::now() - start;
    if (waited > std::chrono::seconds(7)) break;
    if (press_again && !pressed && waited > std::chrono::seconds(3)) {
      win.key("space");  // the first key may have been lost
      pressed = true;
    }
    window_test::GameWindow::pause_ms(100);
  }
  EXPECT_GE(close * 100, total * 98) << close << " of " << total << " pixels match; see " << png;
  EXPECT_GE(distinct_from_black * 10, total) << "the screen is nearly black; see " << png;
}

void check_screen(const char *name, const std::function<void()> &open, const char *leave_key) {
  SCOPED_TRACE(name);
  Expected want;
  ASSERT_TRUE(draw_headless(open, want));

  test::headless();
  test::TempDir dir;
  dir.link_all_game_files();
  window_test::write_window_options();
  window_test::GameWindow win(dir.path(), {std::string(TAMV_BINARY_DIR) + "/tamv_screen_entry", name});
  ASSERT_TRUE(win.started()) << win.error();
  ASSERT_TRUE(win.wait_for_output("Entering graphics mode...\n", 30)) << win.output();
  window_test::Screenshot splash;
  ASSERT_TRUE(win.wait_for_new_screen(splash, 30)) << "the splash picture never showed";
  win.key("space");  // past the splash picture

  // The screen comes up a moment after the key; look until it stands.
  expect_shown(win, want, name, true);

  // A key can be lost while a loaded machine maps the window: ask again.
  int code = -1;
  for (int attempt = 0; attempt < 4 && code == -1; ++attempt) {
    win.key(leave_key);
    code = win.wait_exit(5);
  }
  EXPECT_EQ(code, 0) << win.output();
}

}  // namespace

TEST(RealWindow, TitleMenuScreensShowWhatTheGameDraws) {
  if (!window_test::tools_present()) GTEST_SKIP() << "Xvfb, xdotool, xwd or convert missing";
  check_screen("options", [] { options_screen(); }, "Return");
  check_screen("help",
               [] {
                 clear_bitmap(platform::screen_bitmap());
                 platform::set_palette_now(static_cast<RGB *>(media[33].dat));
                 show_help(0);
               },
               "Escape");
  check_screen("credits", [] { show_credits(); }, "space");
}

// Enter held a moment on the title menu's Credits opens the page and leaves
// it standing: the page ends only on a key pressed after it opened.
TEST(RealWindow, CreditsStayWhileTheEnterThatOpenedThemIsHeld) {
  if (!window_test::tools_present()) GTEST_SKIP() << "Xvfb, xdotool, xwd or convert missing";
  Expected want;
  ASSERT_TRUE(draw_headless([] { show_credits(); }, want));

  test::headless();
  test::TempDir dir;
  dir.link_all_game_files();
  window_test::write_window_options();
  window_test::GameWindow win(dir.path());
  ASSERT_TRUE(win.started()) << win.error();
  ASSERT_TRUE(win.pass_splash()) << win.output();
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(win.key_for_new_screen("Down")) << "the highlight did not move";
  win.hold_key("Return", 250);
  expect_shown(win, want, "credits_held", false);

  // Back to the title menu, Credits still chosen; Quit is two below.
  ASSERT_TRUE(win.key_for_new_screen("space")) << "the credits stayed";
  int code = -1;
  for (int attempt = 0; attempt < 4 && code == -1; ++attempt) {
    win.key_for_new_screen("Down");
    win.key_for_new_screen("Down");
    win.key("Return");
    code = win.wait_exit(5);
  }
  EXPECT_EQ(code, 0) << win.output();
}
