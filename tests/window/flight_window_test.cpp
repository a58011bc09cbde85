// Flights in the real window: an arrow and a Fireball seen on their way
// across a small battlefield, caught between their steps by screenshots.
#include "support/headless.h"
#include "ui/media_entries.h"
#include "window/window_support.h"

#include <gtest/gtest.h>

#include <allegro.h>

#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace {


struct Colour {
  int r, g, b;
};

// The screen colours of palette entries, as the window shows them.
std::vector<Colour> screen_colours(const std::vector<int> &indexes) {
  std::vector<Colour> out;
  DATAFILE *media = load_datafile((test::game_dir() + "/media.pak").c_str());
  if (!media) return out;
  const RGB *palette = static_cast<const RGB *>(media[media_sheet_palette].dat);
  for (int i : indexes) out.push_back({palette[i].r * 255 / 63, palette[i].g * 255 / 63, palette[i].b * 255 / 63});
  unload_datafile(media);
  return out;
}

bool is_one_of(const window_test::Rgb &p, const std::vector<Colour> &colours) {
  for (const Colour &c : colours)
    if (std::abs(p.r - c.r) <= 6 && std::abs(p.g - c.g) <= 6 && std::abs(p.b - c.b) <= 6) return true;
  return false;
}

// The rightmost pixel of those colours in the rows and columns of the
// flight's way, or -1: where the missile's head is.
int head_in(const window_test::Screenshot &shot, const std::vector<Colour> &colours, int row, int from_x, int to_x) {
  int head = -1;
  for (int y = row - 8; y <= row + 8; ++y)
    for (int x = from_x; x < to_x; ++x)
      if (is_one_of(shot.at(x, y), colours)) head = std::max(head, x);
  return head;
}

// Screenshots until the entry says the flight has landed: the places its
// head was seen at, each frame kept as a picture.
std::set<int> watch_flight(window_test::GameWindow &win, const char *key, const char *landed, const char *name,
                           const std::vector<Colour> &colours, int row, int from_x, int to_x) {
  std::set<int> seen;
  win.key(key);
  for (int frame = 0; frame < 60 && win.output().find(landed) == std::string::npos; ++frame) {
    window_test::Screenshot shot;
    std::string png = std::string(TAMV_BINARY_DIR) + "/flight_" + name + "_" + std::to_string(frame) + ".png";
    if (!win.screenshot(shot, png) || shot.width != 640 || shot.height != 480) break;
    if (win.output().find(landed) != std::string::npos) break;  // the shot may show it landed
    int head = head_in(shot, colours, row, from_x, to_x);
    if (head != -1) seen.insert(head);
  }
  return seen;
}

}  // namespace

TEST(RealWindow, AnArrowAndAFireballAreSeenInFlight) {
  if (!window_test::tools_present()) GTEST_SKIP() << "Xvfb, xdotool, xwd or convert missing";
  test::headless();
  // The arrow's streak and head; the Fireball's fire.
  const std::vector<Colour> arrow = screen_colours({241, 86});
  const std::vector<Colour> fire = screen_colours({224, 225, 226, 227, 228, 229, 230, 231});
  ASSERT_FALSE(arrow.empty());

  test::TempDir dir;
  dir.link_all_game_files();
  window_test::write_window_options();
  window_test::GameWindow win(dir.path(), {std::string(TAMV_BINARY_DIR) + "/tamv_flight_entry", "80"});
  ASSERT_TRUE(win.started()) << win.error();
  ASSERT_TRUE(win.wait_for_output("Entering graphics mode...\n", 30)) << win.output();
  window_test::Screenshot splash, field;
  ASSERT_TRUE(win.wait_for_new_screen(splash, 30)) << "the splash picture never showed";
  win.key("space");  // past the splash picture
  for (int attempt = 0; attempt < 3 && !win.wait_for_output("Flight ready.\n", 10); ++attempt) win.key("space");
  ASSERT_NE(win.output().find("Flight ready.\n"), std::string::npos) << win.output();
  ASSERT_TRUE(win.wait_for_new_screen(field, 10, &splash)) << "the battlefield never showed";

  // Between the archer on (3, 6) and the bear on (14, 6), head row 208.
  std::set<int> arrow_seen = watch_flight(win, "a", "Arrow landed.", "arrow", arrow, 6 * 32 + 16, 4 * 32, 14 * 32);
  EXPECT_GE(arrow_seen.size(), 2u) << "the arrow seen at two places at least on its way";
  ASSERT_TRUE(win.wait_for_output("Arrow landed.\n", 20)) << win.output();

  // From the mage on (3, 9) towards (14, 9); short of where the ball bursts.
  std::set<int> ball_seen = watch_flight(win, "f", "Fireball landed.", "fireball", fire, 9 * 32 + 16, 4 * 32, 10 * 32);
  EXPECT_GE(ball_seen.size(), 2u) << "the ball seen at two places at least on its way";
  ASSERT_TRUE(win.wait_for_output("Fireball landed.\n", 30)) << win.output();

  int code = -1;
  for (int attempt = 0; attempt < 4 && code == -1; ++attempt) {
    win.key("q");
    code = win.wait_exit(5);
  }
  EXPECT_EQ(code, 0) << win.output();
}
