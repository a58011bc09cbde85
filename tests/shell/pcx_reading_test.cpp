// The game reads its 8-bit PCX pictures itself: every picture and palette
// comes out as the library's load_pcx makes them, for the built sheets and
// for files that bend the format (runs past a line's end, empty runs, a
// file cut short, bytes before the palette or none at all, wide lines).
#include <gtest/gtest.h>

#include <allegro.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "support/headless.h"
#include "ui/media_check.h"

namespace {

std::vector<unsigned char> pcx_header(int w, int h, int per_line) {
  std::vector<unsigned char> b(128, 0);
  b[0] = 10, b[1] = 5, b[2] = 1, b[3] = 8;
  b[8] = static_cast<unsigned char>(w - 1), b[9] = static_cast<unsigned char>((w - 1) >> 8);
  b[10] = static_cast<unsigned char>(h - 1), b[11] = static_cast<unsigned char>((h - 1) >> 8);
  for (int i = 16; i < 64; ++i) b[i] = static_cast<unsigned char>(i * 5);
  b[65] = 1;
  b[66] = static_cast<unsigned char>(per_line), b[67] = static_cast<unsigned char>(per_line >> 8);
  return b;
}

void add_palette(std::vector<unsigned char> &b) {
  b.push_back(12);
  for (int i = 0; i < 768; ++i) b.push_back(static_cast<unsigned char>(255 - i % 256));
}

struct Loaded {
  BITMAP *picture;
  RGB palette[PAL_SIZE];
};

Loaded load_with(BITMAP *(*reader)(const char *, RGB *), const char *path) {
  Loaded l;
  for (int i = 0; i < PAL_SIZE; ++i) l.palette[i] = {static_cast<unsigned char>(i), 1, 2, 3};
  l.picture = reader(path, l.palette);
  return l;
}

BITMAP *ours(const char *path, RGB *pal) { return load_checked_pcx(path, pal); }
BITMAP *library(const char *path, RGB *pal) { return load_pcx(path, pal); }

void expect_same(const char *path, const std::string &what) {
  Loaded a = load_with(ours, path), b = load_with(library, path);
  ASSERT_TRUE(a.picture && b.picture) << what;
  EXPECT_EQ(a.picture->w, b.picture->w) << what;
  EXPECT_EQ(a.picture->h, b.picture->h) << what;
  EXPECT_EQ(bitmap_color_depth(a.picture), 8) << what;
  int rows = 0;
  for (int y = 0; y < a.picture->h && y < b.picture->h; ++y)
    rows += std::memcmp(a.picture->line[y], b.picture->line[y], std::min(a.picture->w, b.picture->w)) != 0;
  EXPECT_EQ(rows, 0) << what;
  EXPECT_EQ(std::memcmp(a.palette, b.palette, sizeof a.palette), 0) << what;
  destroy_bitmap(a.picture);
  destroy_bitmap(b.picture);
}

TEST(PcxReading, PicturesAndPalettesAreTheLibrarysOwn) {
  test::headless();
  for (const char *sheet : {"tamgraph.dat", "tamstone.dat", "tamice.dat"})
    expect_same((test::game_dir() + "/" + sheet).c_str(), sheet);

  test::TempDir dir;
  struct Case {
    const char *what;
    std::vector<unsigned char> data;
    bool palette;
  } cases[] = {
      {"literals and runs", {1, 2, 0xC3, 9, 4, 5, 0xC2, 0xC7, 6, 7, 8, 9, 10, 11, 0xC6, 3}, true},
      {"a run past the line's end", {0xC9, 4, 1, 2, 3, 4, 5, 6, 0xCF, 8, 0xC6, 9}, true},
      {"empty runs", {0xC0, 5, 1, 2, 3, 4, 5, 6, 0xC0, 7, 0xC6, 1, 0xC6, 2}, true},
      {"cut short", {1, 2, 3}, false},
      {"bytes before the palette", {0xC6, 1, 0xC6, 2, 0xC6, 3, 99, 13, 0, 7}, true},
      {"no palette", {0xC6, 1, 0xC6, 2, 0xC6, 3, 12, 200}, false},
  };
  for (const Case &c : cases) {
    std::vector<unsigned char> file = pcx_header(5, 3, 6);
    file.insert(file.end(), c.data.begin(), c.data.end());
    if (c.palette) add_palette(file);
    FILE *f = std::fopen("case.pcx", "wb");
    std::fwrite(file.data(), 1, file.size(), f);
    std::fclose(f);
    expect_same("case.pcx", c.what);
  }

  // Wide lines, where runs of every length meet the line's end and the
  // padding past the width.
  std::vector<unsigned char> file = pcx_header(150, 14, 152);
  for (int i = 0; i < 64; ++i) {
    file.push_back(static_cast<unsigned char>(i % 50));
    file.push_back(static_cast<unsigned char>(0xC0 + i * 37 % 64));  // every length once
    file.push_back(static_cast<unsigned char>(100 + i));
  }
  add_palette(file);
  FILE *f = std::fopen("wide.pcx", "wb");
  std::fwrite(file.data(), 1, file.size(), f);
  std::fclose(f);
  expect_same("wide.pcx", "wide lines");
}

}  // namespace
