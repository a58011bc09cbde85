// The real game in a real window: start-up prints its lines, the splash
// picture fills the 640x480 window, and after it the title menu's Quit ends
// the program cleanly.
#include "support/headless.h"
#include "window/window_support.h"

#include <gtest/gtest.h>

#include <allegro.h>

#include <cstdio>
#include <cstdlib>

TEST(RealWindow, SplashPictureThenQuitEndsTheGame) {
  if (!window_test::tools_present()) GTEST_SKIP() << "Xvfb, xdotool, xwd or convert missing";
  test::headless();
  test::TempDir dir;
  dir.link_all_game_files();
  window_test::write_window_options();

  window_test::GameWindow win(dir.path());
  ASSERT_TRUE(win.started()) << win.error();
  ASSERT_TRUE(win.wait_for_output("Entering graphics mode...\n", 30)) << win.output();

  window_test::Screenshot shot;
  ASSERT_TRUE(win.wait_for_new_screen(shot, 30)) << "the splash picture never settled: " << win.error();
  std::string png = std::string(TAMV_BINARY_DIR) + "/splash_window.png";
  ASSERT_TRUE(win.screenshot(shot, png)) << win.error();
  EXPECT_EQ(shot.width, 640);
  EXPECT_EQ(shot.height, 480);

  // Compare with the splash picture in its own palette.
  DATAFILE *data = load_datafile((test::game_dir() + "/media.pak").c_str());
  ASSERT_NE(data, nullptr);
  BITMAP *splash = static_cast<BITMAP *>(data[70].dat);
  RGB *pal = static_cast<RGB *>(data[71].dat);
  int close = 0, total = 0;
  for (int y = 0; y < 480 && y < shot.height; y += 7)
    for (int x = 0; x < 640 && x < shot.width; x += 11) {
      const RGB &c = pal[getpixel(splash, x, y)];
      const window_test::Rgb &s = shot.at(x, y);
      ++total;
      close += std::abs(s.r - c.r * 255 / 63) <= 12 && std::abs(s.g - c.g * 255 / 63) <= 12 &&
               std::abs(s.b - c.b * 255 / 63) <= 12;
    }
  unload_datafile(data);
  EXPECT_GE(close * 100, total * 98) << close << " of " << total << " pixels match; see " << png;

  // The key leads on to the title menu; its last entry, Quit, ends the game.
  win.key("space");
  window_test::Screenshot menu;
  ASSERT_TRUE(win.wait_for_new_screen(menu, 30, &shot)) << "the title menu never replaced the splash";
  int code = -1;
  for (int attempt = 0; attempt < 4 && code == -1; ++attempt) {
    win.key_for_new_screen("Up");
    win.key("Return");
    code = win.wait_exit(5);
  }
  EXPECT_EQ(code, 0);
  std::string out = win.output();
  EXPECT_NE(out.find("Checking version: 2.03 Final\nReading tamv.cfg...\nReading media.pak...\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("Initialising items...\nEntering graphics mode...\n"), std::string::npos) << out;
}
