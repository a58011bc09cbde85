// The road into a game in the real window: the title menu, a new party,
// the introduction, level 1, a few steps, the map of explored cells, the
// character sheet, a save, back to the title, and Load game bringing the
// same party back to the same cell.
#include "support/headless.h"
#include "window/window_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using window_test::Screenshot;

// Share of sampled pixels that are not near black.
int lit_percent(const Screenshot &s, int x0, int y0, int x1, int y1) {
  int lit = 0, total = 0;
  for (int y = y0; y < y1; y += 3)
    for (int x = x0; x < x1; x += 3) {
      const window_test::Rgb &c = s.at(x, y);
      ++total;
      lit += c.r + c.g + c.b > 30;
    }
  return total ? lit * 100 / total : 0;
}

// Pixels that are not near black.
int lit_count(const Screenshot &s, int x0, int y0, int x1, int y1) {
  int lit = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const window_test::Rgb &c = s.at(x, y);
      lit += c.r + c.g + c.b > 30;
    }
  return lit;
}

// Share of sampled pixels in which two shots agree.
int same_percent(const Screenshot &a, const Screenshot &b, int x0, int y0, int x1, int y1) {
  int same = 0, total = 0;
  for (int y = y0; y < y1; y += 2)
    for (int x = x0; x < x1; x += 2) {
      const window_test::Rgb &p = a.at(x, y), &q = b.at(x, y);
      ++total;
      same += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) < 24;
    }
  return total ? same * 100 / total : 0;
}

class Road {
 public:
  explicit Road(window_test::GameWindow &w) : w_(w) {}
  // One key, the next once the screen shows what it did: the list chooser
  // empties the key queue, so keys typed ahead of a screen would be lost.
  void key(const char *name) { w_.key_for_new_screen(name, 10); }
  void type(const char *letters) {
    for (const char *p = letters; *p; ++p) {
      char name[2] = {*p, 0};
      key(name);
    }
    key("Return");
  }
  // The stop's screen once it stands, unlike the last stop's.
  bool shot(Screenshot &s, const char *stop) {
    w_.wait_for_new_screen(s, 10, last_.width ? &last_ : nullptr);
    const bool taken = w_.screenshot(s, std::string(TAMV_BINARY_DIR) + "/road_" + stop + ".png");
    last_ = s;
    return taken;
  }
  void seen(const Screenshot &s) { last_ = s; }

 private:
  window_test::GameWindow &w_;
  Screenshot last_;
};

}  // namespace

TEST(RealWindow, NewPartyPlaysSavesAndLoadsBack) {
  if (!window_test::tools_present()) GTEST_SKIP() << "Xvfb, xdotool, xwd or convert missing";
  test::headless();
  test::TempDir dir;
  dir.link_all_game_files();
  std::filesystem::create_directories("Saved");
  window_test::write_window_options();
  window_test::GameWindow win(dir.path());
  ASSERT_TRUE(win.started()) << win.error();
  ASSERT_TRUE(win.wait_for_output("Entering graphics mode...\n", 30)) << win.output();
  Road road(win);
  Screenshot title, level, map, sheet, before_quit, loaded, splash, skills, page;
  ASSERT_TRUE(win.wait_for_new_screen(splash, 30)) << "the splash picture never showed";
  road.seen(splash);

  road.key("space");  // past the splash picture
  ASSERT_TRUE(road.shot(title, "title"));
  EXPECT_GE(lit_percent(title, 0, 0, 640, 480), 30) << "the title menu is dark";

  road.key("Return");  // New game
  road.type("road");
  for (int m = 0; m < 8; ++m) {
    road.key("Return");  // race
    road.key("Return");  // class
    road.key("Return");  // attributes
    road.type("hero");
    road.key("Return");  // portrait
    if (m == 7) ASSERT_TRUE(win.screenshot(skills)) << win.error();
    road.key("Return");  // the rolled skills
  }
  // Level 1 and the first save, then the introduction's first page.
  ASSERT_TRUE(win.wait_for_new_screen(page, 20, &skills)) << "no introduction after party creation";
  for (int p = 0; p < 5; ++p) win.key_for_new_screen("space");

  ASSERT_TRUE(road.shot(level, "level1"));
  EXPECT_GE(lit_percent(level, 10, 10, 370, 370), 50) << "no map view on screen";

  road.key("Right");
  road.key("Right");
  road.key("Tab");
  ASSERT_TRUE(road.shot(map, "map"));
  // The map of explored cells starts at x 120 on a cleared screen.
  EXPECT_LE(lit_percent(map, 0, 0, 110, 480), 2);
  // The explored cells around the start and the party's square, 4 x 4 each.
  EXPECT_GE(lit_count(map, 120, 6, 504, 390), 16 * 10) << "nothing explored is drawn";
  road.key("space");

  road.key("x");
  ASSERT_TRUE(road.shot(sheet, "sheet"));
  EXPECT_GE(lit_percent(sheet, 0, 0, 640, 480), 50);
  EXPECT_LT(same_percent(sheet, map, 0, 0, 640, 480), 60);
  road.key("Escape");

  road.key("ctrl+s");
  road.key("space");  // past the "Saved." message
  ASSERT_TRUE(road.shot(before_quit, "saved"));
  EXPECT_TRUE(std::filesystem::exists(dir.path() + "/Saved/Savegame.g0"));
  road.key("ctrl+q");
  road.key("y");

  road.key("Down");  // Load game
  road.key("Return");
  road.key("Return");  // the one saved game
  ASSERT_TRUE(road.shot(loaded, "loaded"));
  // The same party on the same cell: the map view and the party panel
  // look as they did when the game was saved.
  EXPECT_GE(same_percent(loaded, before_quit, 10, 10, 370, 370), 95) << "see road_loaded.png";
  EXPECT_GE(same_percent(loaded, before_quit, 380, 10, 630, 370), 90) << "see road_loaded.png";

  road.key("ctrl+q");
  road.key("y");
  road.key("Up");
  road.key("Up");  // Quit
  int code = -1;
  for (int attempt = 0; attempt < 4 && code == -1; ++attempt) {
    win.key("Return");
    code = win.wait_exit(5);
  }
  EXPECT_EQ(code, 0) << win.output();
}
