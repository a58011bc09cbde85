// The quick copies draw exactly what the library's blit and masked_blit draw:
// the same pixels left out, the same clipping at both bitmaps' edges and
// the destination's clipping rectangle.
#include <gtest/gtest.h>

#include <allegro.h>

#include <cstring>

#include "base/utilities.h"
#include "support/headless.h"
#include "ui/masked_copy.h"

namespace {

struct Pictures {
  BITMAP *sheet = create_bitmap_ex(8, 70, 50);
  BITMAP *ours = create_bitmap_ex(8, 60, 40);
  BITMAP *library = create_bitmap_ex(8, 60, 40);
  Pictures() {
    // A third of the sheet is the transparent colour, in runs and alone.
    for (int y = 0; y < sheet->h; ++y)
      for (int x = 0; x < sheet->w; ++x) sheet->line[y][x] = random(3) == 0 ? 0 : static_cast<unsigned char>(1 + random(255));
    for (int y = 0; y < ours->h; ++y)
      for (int x = 0; x < ours->w; ++x) ours->line[y][x] = library->line[y][x] = static_cast<unsigned char>(x * 7 + y);
  }
  ~Pictures() {
    destroy_bitmap(sheet);
    destroy_bitmap(ours);
    destroy_bitmap(library);
  }
  int differing() const {
    int n = 0;
    for (int y = 0; y < ours->h; ++y) n += std::memcmp(ours->line[y], library->line[y], ours->w) != 0;
    return n;
  }
};

TEST(MaskedCopy, DrawsWhatTheLibraryDraws) {
  test::headless();
  seed_random(5);
  Pictures p;
  struct Case {
    int sx, sy, dx, dy, w, h;
  } cases[] = {
      {0, 0, 0, 0, 44, 40},      // wide enough for whole runs of sixteen and a tail
      {3, 5, 7, 2, 17, 9},       // one run and one pixel
      {1, 2, 3, 4, 44, 30},      // the shade's width: two runs and a tail of twelve
      {0, 1, 2, 0, 31, 12},      // a run and a tail of fifteen
      {4, 3, 6, 1, 8, 20},       // a row of eight
      {2, 7, 9, 3, 13, 11},      // eight and a tail of five
      {6, 2, 1, 5, 5, 9},        // narrower than eight
      {-6, -4, 10, 10, 32, 32},  // starting left of and above the sheet
      {50, 30, 20, 20, 32, 32},  // running past the sheet's right and bottom
      {0, 0, -8, -6, 44, 44},    // past the destination's left and top
      {5, 5, 40, 25, 44, 44},    // past its right and bottom
      {70, 0, 0, 0, 8, 8},       // wholly off the sheet
      {0, 0, 60, 0, 8, 8},       // wholly off the destination
      {0, 0, 0, 0, 0, 5},        // nothing to draw
      {0, 0, 0, 0, -3, 5},
  };
  for (const Case &c : cases) {
    masked_copy(p.sheet, p.ours, c.sx, c.sy, c.dx, c.dy, c.w, c.h);
    masked_blit(p.sheet, p.library, c.sx, c.sy, c.dx, c.dy, c.w, c.h);
    EXPECT_EQ(p.differing(), 0) << c.sx << "," << c.sy << " to " << c.dx << "," << c.dy << " " << c.w << "x" << c.h;
  }
  // The opaque copy beside the library's blit, over the same cases.
  for (const Case &c : cases) {
    opaque_copy(p.sheet, p.ours, c.sx, c.sy, c.dx, c.dy, c.w, c.h);
    blit(p.sheet, p.library, c.sx, c.sy, c.dx, c.dy, c.w, c.h);
    EXPECT_EQ(p.differing(), 0) << "opaque: " << c.sx << "," << c.sy << " to " << c.dx << "," << c.dy;
  }
  // Every width from one pixel to more than three runs of sixteen, over
  // pixels drawn just before: each row's pieces as the library draws them.
  for (int w = 1; w <= 52; ++w) {
    masked_copy(p.sheet, p.ours, w % 7, w % 5, w % 3, w % 4, w, 6);
    masked_blit(p.sheet, p.library, w % 7, w % 5, w % 3, w % 4, w, 6);
    EXPECT_EQ(p.differing(), 0) << "masked, width " << w;
    opaque_copy(p.sheet, p.ours, 11 + w % 6, 3, w % 5, 7 + w % 3, w, 5);
    blit(p.sheet, p.library, 11 + w % 6, 3, w % 5, 7 + w % 3, w, 5);
    EXPECT_EQ(p.differing(), 0) << "opaque, width " << w;
  }
  // Whole rows between bitmaps of one width: all of them, a band, a band
  // cut by the destination's bottom, and rows of a picture inside a wider one.
  {
    BITMAP *from = create_bitmap_ex(8, 60, 40), *wide = create_bitmap_ex(8, 80, 40);
    BITMAP *inside = create_sub_bitmap(wide, 10, 0, 60, 40);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 60; ++x) from->line[y][x] = static_cast<unsigned char>(x + 3 * y);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 80; ++x) wide->line[y][x] = static_cast<unsigned char>(200 - x);
    const int rows[][4] = {{0, 0, 60, 40}, {5, 9, 60, 12}, {3, 30, 60, 20}, {0, 2, 59, 10}};
    for (const auto &r : rows) {
      for (BITMAP *to : {p.ours, inside}) {
        opaque_copy(from, to, 0, r[0], 0, r[1], r[2], r[3]);
        blit(from, p.library, 0, r[0], 0, r[1], r[2], r[3]);
        int differing = 0;
        for (int y = 0; y < 40; ++y) differing += std::memcmp(to->line[y], p.library->line[y], 60) != 0;
        EXPECT_EQ(differing, 0) << "whole rows from " << r[0] << " to " << r[1] << (to == inside ? " inside" : "");
        for (int y = 0; y < 40; ++y) std::memcpy(to->line[y], p.library->line[y], 60);
      }
    }
    EXPECT_EQ(wide->line[5][0], 200);  // the wider bitmap's own pixels stay
    EXPECT_EQ(wide->line[5][79], 121);
    destroy_bitmap(inside);
    destroy_bitmap(wide);
    destroy_bitmap(from);
  }
  // Inside a clipping rectangle of the destination.
  set_clip_rect(p.ours, 9, 7, 41, 30);
  set_clip_rect(p.library, 9, 7, 41, 30);
  for (const Case &c : cases) {
    masked_copy(p.sheet, p.ours, c.sx, c.sy, c.dx, c.dy, c.w, c.h);
    masked_blit(p.sheet, p.library, c.sx, c.sy, c.dx, c.dy, c.w, c.h);
    EXPECT_EQ(p.differing(), 0) << "clipped: " << c.sx << "," << c.sy << " to " << c.dx << "," << c.dy;
  }
  for (const Case &c : cases) {
    opaque_copy(p.sheet, p.ours, c.sx, c.sy, c.dx, c.dy, c.w, c.h);
    blit(p.sheet, p.library, c.sx, c.sy, c.dx, c.dy, c.w, c.h);
    EXPECT_EQ(p.differing(), 0) << "opaque, clipped: " << c.sx << "," << c.sy << " to " << c.dx << "," << c.dy;
  }
}

// Sprites as the battle draws its creatures and marks: whole, mirrored or
// not, cut at every edge of the destination and of its clipping rectangle.
TEST(MaskedCopy, SpritesDrawWhatTheLibraryDraws) {
  test::headless();
  seed_random(9);
  Pictures p;
  BITMAP *sprite = create_bitmap_ex(8, 33, 21);  // odd sizes, so no column meets its mirror
  for (int y = 0; y < sprite->h; ++y)
    for (int x = 0; x < sprite->w; ++x)
      sprite->line[y][x] = random(3) == 0 ? 0 : static_cast<unsigned char>(1 + random(255));
  const int places[][2] = {{0, 0}, {5, 7}, {-10, -4}, {-33, 0}, {40, 30}, {27, -20}, {59, 39}, {60, 10}, {-32, -20}};
  for (int clipped = 0; clipped < 2; ++clipped) {
    if (clipped) {
      set_clip_rect(p.ours, 9, 7, 41, 30);
      set_clip_rect(p.library, 9, 7, 41, 30);
    }
    for (const auto &at : places) {
      masked_sprite(p.ours, sprite, at[0], at[1]);
      draw_sprite(p.library, sprite, at[0], at[1]);
      EXPECT_EQ(p.differing(), 0) << "at " << at[0] << "," << at[1] << (clipped ? " clipped" : "");
      masked_sprite_mirrored(p.ours, sprite, at[0], at[1]);
      draw_sprite_h_flip(p.library, sprite, at[0], at[1]);
      EXPECT_EQ(p.differing(), 0) << "mirrored at " << at[0] << "," << at[1] << (clipped ? " clipped" : "");
    }
  }
  destroy_bitmap(sprite);
}

// The battle's marks layer over a window of it: a big, mostly empty layer
// copied whole-window at the camera's corners and middle.
TEST(MaskedCopy, AWindowOfASparseLayerDrawsWhatTheLibraryDraws) {
  test::headless();
  seed_random(11);
  BITMAP *layer = create_bitmap_ex(8, 300, 200);
  BITMAP *ours = create_bitmap_ex(8, 128, 96), *library = create_bitmap_ex(8, 128, 96);
  clear_to_color(layer, 0);
  for (int k = 0; k < 400; ++k) layer->line[random(200)][random(300)] = static_cast<unsigned char>(1 + random(255));
  const int corners[][2] = {{0, 0}, {172, 104}, {90, 50}, {200, 150}, {-20, -10}};
  for (const auto &c : corners) {
    clear_to_color(ours, 7);
    clear_to_color(library, 7);
    masked_copy(layer, ours, c[0], c[1], 0, 0, 128, 96);
    masked_blit(layer, library, c[0], c[1], 0, 0, 128, 96);
    int differing = 0;
    for (int y = 0; y < ours->h; ++y) differing += std::memcmp(ours->line[y], library->line[y], ours->w) != 0;
    EXPECT_EQ(differing, 0) << "window at " << c[0] << "," << c[1];
  }
  destroy_bitmap(layer);
  destroy_bitmap(ours);
  destroy_bitmap(library);
}

}  // namespace
