// Presenting only what changed leaves the screen as a whole copy would: the
// same pixels at every place, whatever the screen showed before, wherever
// the rectangle, its blocks and the source lie, and however it is clipped.
#include <gtest/gtest.h>

#include <allegro.h>

#include <cstring>

#include "base/utilities.h"
#include "platform/device.h"
#include "platform/device_script.h"
#include "support/headless.h"

namespace {

struct Screens {
  // The library and the memory screen up before the pictures are made.
  struct Up {
    Up() {
      test::headless();
      platform::set_graphics_mode(1);
      platform::script().present_changes_only = true;  // as a window's presents
    }
  } up;
  BITMAP *picture = create_bitmap_ex(8, 650, 410);  // wider and shorter than the screen, as the battle's
  BITMAP *expected = create_bitmap_ex(8, 640, 480);
  ~Screens() {
    platform::script().present_changes_only = false;
    destroy_bitmap(picture);
    destroy_bitmap(expected);
  }
  static BITMAP *shown() { return platform::screen_bitmap(); }
  // The screen as the picture, with `changes` pixels of the picture changed
  // after, in spots and in one row of a few cells.
  void screen_mostly_alike(int changes) {
    for (int y = 0; y < picture->h; ++y)
      for (int x = 0; x < picture->w; ++x) picture->line[y][x] = static_cast<unsigned char>(x / 5 + y * 3);
    blit(picture, shown(), 0, 0, 0, 0, 640, 480);
    for (int i = 0; i < changes; ++i) picture->line[random(picture->h)][random(picture->w)] ^= 0x55;
    for (int x = 100; x < 260; ++x) picture->line[201][x] ^= 0x0f;
    blit(shown(), expected, 0, 0, 0, 0, 640, 480);
  }
  // What a whole copy of the same rectangle leaves.
  void expect_whole_copy(int sx, int sy, int dx, int dy, int w, int h) {
    blit(picture, expected, sx, sy, dx, dy, w, h);
    int differing_rows = 0;
    for (int y = 0; y < 480; ++y) differing_rows += std::memcmp(expected->line[y], shown()->line[y], 640) != 0;
    EXPECT_EQ(differing_rows, 0);
  }
};

TEST(Present, ChangedBlocksLeaveTheScreenAsAWholeCopy) {
  Screens s;
  seed_random(52);
  struct Case {
    int sx, sy, dx, dy, w, h, block_w, block_h;
  } cases[] = {
      {0, 0, 0, 0, 640, 384, 32, 32},     // the battle's window, square by square
      {0, 0, 10, 10, 352, 352, 32, 32},   // the map view at its place
      {10, 362, 10, 362, 624, 108, 624, 16},  // the message window, line by line
      {5, 7, 3, 2, 333, 251, 7, 5},       // blocks that do not divide the rectangle
      {0, 0, 0, 0, 640, 480, 1, 1},       // a block a pixel
      {0, 0, 0, 0, 640, 480, 640, 480},   // one block
      {0, 0, 0, 0, 640, 480, 3, 480},     // more blocks across than a strip is cut into
      {20, 30, -40, -24, 128, 128, 64, 64},   // past the screen's left and top
      {600, 380, 600, 450, 64, 64, 64, 64},   // past the picture's and the screen's right and bottom
      {-32, -32, -32, -32, 64, 64, 64, 64},   // off both at once, as a streak's box at the corner
      {0, 0, 700, 0, 32, 32, 32, 32},     // wholly off the screen
      {0, 0, 0, 0, 0, 32, 32, 32},        // nothing to present
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.sx << "," << c.sy << " to " << c.dx << "," << c.dy << " " << c.w << "x"
                                    << c.h << " in " << c.block_w << "x" << c.block_h);
    for (int changes : {0, 40, 5000}) {
      s.screen_mostly_alike(changes);
      platform::present_changed(s.picture, c.sx, c.sy, c.dx, c.dy, c.w, c.h, c.block_w, c.block_h);
      s.expect_whole_copy(c.sx, c.sy, c.dx, c.dy, c.w, c.h);
    }
  }
  // A screen that shows something else altogether, as after a menu.
  clear_to_color(Screens::shown(), 7);
  blit(Screens::shown(), s.expected, 0, 0, 0, 0, 640, 480);
  platform::present_changed(s.picture, 0, 0, 0, 0, 640, 384, 32, 32);
  s.expect_whole_copy(0, 0, 0, 0, 640, 384);
}

// A rectangle's version changes with every present that meets it and with
// every handing out of the screen, and with nothing else: not with a
// present beside it, however many presents there were.
TEST(Present, TheScreensVersionChangesWithWhatMayHaveDrawnThere) {
  Screens s;
  const int view[4] = {10, 10, 352, 352};
  auto version = [&] { return platform::screen_version(view[0], view[1], view[2], view[3]); };
  uint64_t before = version();
  // Beside it on every side, edge to edge.
  platform::present(s.picture, 0, 0, 0, 0, 640, 10);
  platform::present(s.picture, 0, 0, 0, 10, 10, 352);
  platform::present(s.picture, 0, 0, 362, 10, 278, 352);
  platform::present_changed(s.picture, 0, 362, 0, 362, 640, 118, 640, 16);
  EXPECT_EQ(version(), before);
  platform::present_changed(s.picture, 0, 0, 361, 361, 4, 4, 4, 4);  // its last pixel
  EXPECT_NE(version(), before);
  before = version();
  platform::present(s.picture, 0, 0, 100, 100, 0, 20);  // nothing presented
  EXPECT_EQ(version(), before);
  // What met it since, cut to it; not known once the screen is handed out.
  platform::ScreenRectangle since[4];
  int count = -1;
  platform::present(s.picture, 0, 0, 300, 300, 100, 20);
  ASSERT_TRUE(platform::screen_changes_since(before, view[0], view[1], view[2], view[3], since, 4, count));
  ASSERT_EQ(count, 1);
  EXPECT_EQ(since[0].x, 300);
  EXPECT_EQ(since[0].y, 300);
  EXPECT_EQ(since[0].w, 62);
  EXPECT_EQ(since[0].h, 20);
  EXPECT_FALSE(platform::screen_changes_since(before, view[0], view[1], view[2], view[3], since, 0, count));
  before = version();
  platform::screen_bitmap();
  EXPECT_NE(version(), before);
  EXPECT_FALSE(platform::screen_changes_since(before, view[0], view[1], view[2], view[3], since, 4, count));
  before = version();
  // More presents elsewhere than are kept one by one: counted as changes
  // everywhere once they are let go of.
  for (int i = 0; i < 80; ++i) platform::present(s.picture, 0, 0, 400, 400, 8, 8);
  EXPECT_NE(version(), before);
  before = version();
  platform::set_graphics_mode(1);
  EXPECT_NE(version(), before);
}

}  // namespace
