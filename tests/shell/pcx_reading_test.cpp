// The game reads its 8-bit PCX pictures itself: every picture and palette
// comes out as the library's load_pcx makes them, for the built sheets and
// for files that bend the format (runs past a line's end, empty runs, bytes
// before the palette, wide lines); a file cut short anywhere is refused,
// where the library would make up what is missing.
#include <gtest/gtest.h>

#include <allegro.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "support/headless.h"
#include "base/packed_reading.h"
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

// Wide lines, where runs of every length meet the line's end and the
// padding past the width, until the last line is whole; then a few bytes
// before the palette.
std::vector<unsigned char> wide_file() {
  constexpr int width = 150, height = 14, per_line = 152;
  std::vector<unsigned char> file = pcx_header(width, height, per_line);
  int x = 0, y = 0;
  // One literal or run of n pixels; a run ends with its line.
  auto put = [&](std::initializer_list<unsigned char> bytes, int n) {
    if (y == height) return;
    file.insert(file.end(), bytes);
    x += n;
    if (x >= per_line) x = 0, ++y;
  };
  for (int i = 0; y < height; ++i) {
    put({static_cast<unsigned char>(i % 50)}, 1);
    const int run = i * 37 % 64;  // every length in turn
    put({static_cast<unsigned char>(0xC0 + run), static_cast<unsigned char>(100 + i % 100)}, run);
  }
  for (unsigned char junk : {99, 13, 0, 7}) file.push_back(junk);
  add_palette(file);
  return file;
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

void write_file(const char *path, const std::vector<unsigned char> &bytes) {
  FILE *f = std::fopen(path, "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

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
  } cases[] = {
      {"literals and runs", {1, 2, 0xC3, 9, 4, 5, 0xC2, 0xC7, 6, 7, 8, 9, 10, 11, 0xC6, 3}},
      {"a run past the line's end", {0xC9, 4, 1, 2, 3, 4, 5, 6, 0xCF, 8, 0xC6, 9}},
      {"empty runs", {0xC0, 5, 1, 2, 3, 4, 5, 6, 0xC0, 7, 0xC6, 1, 0xC6, 2}},
      {"bytes before the palette", {0xC6, 1, 0xC6, 2, 0xC6, 3, 99, 13, 0, 7}},
  };
  for (const Case &c : cases) {
    std::vector<unsigned char> file = pcx_header(5, 3, 6);
    file.insert(file.end(), c.data.begin(), c.data.end());
    add_palette(file);
    write_file("case.pcx", file);
    expect_same("case.pcx", c.what);
  }

  write_file("wide.pcx", wide_file());
  expect_same("wide.pcx", "wide lines");
}

// A picture cut short at any byte, in its pixels, before its palette or in
// it, is refused and leaves the palette it was given as it was; a file with
// no palette at all is refused too, for the colours it stands for are gone.
TEST(PcxReading, PicturesCutShortAreRefused) {
  test::headless();
  test::TempDir dir;
  std::vector<unsigned char> narrow = pcx_header(5, 3, 6);
  for (unsigned char b : {1, 2, 0xC3, 9, 4, 5, 0xC2, 0xC7, 6, 7, 8, 9, 10, 11, 0xC6, 3}) narrow.push_back(b);
  add_palette(narrow);
  for (const auto &[what, whole] : {std::pair{"narrow", narrow}, std::pair{"wide", wide_file()}}) {
    write_file("whole.pcx", whole);
    Loaded full = load_with(ours, "whole.pcx");
    ASSERT_NE(full.picture, nullptr) << what;
    destroy_bitmap(full.picture);
    int accepted = 0;
    for (size_t cut = 128; cut < whole.size(); ++cut) {
      write_file("cut.pcx", std::vector<unsigned char>(whole.begin(), whole.begin() + static_cast<long>(cut)));
      Loaded l = load_with(ours, "cut.pcx");
      if (l.picture) {
        ++accepted;
        ADD_FAILURE() << what << " cut to " << cut << " of " << whole.size() << " bytes was read";
        destroy_bitmap(l.picture);
      }
      bool untouched = true;
      for (int i = 0; i < PAL_SIZE; ++i)
        untouched = untouched && l.palette[i].r == i && l.palette[i].g == 1 && l.palette[i].b == 2;
      if (!untouched) ADD_FAILURE() << what << " cut to " << cut << " bytes changed the palette";
      if (accepted > 3) break;
    }
  }
}

// The check that keeps a sheet's bytes for later follows the pixels without
// storing them: it accepts exactly the files read whole, with the same
// palette, and refuses every cut, leaving the palette as it was.
TEST(PcxReading, CheckingAFileAgreesWithReadingIt) {
  test::headless();
  test::TempDir dir;
  std::vector<std::pair<std::string, std::vector<unsigned char>>> files = {{"wide", wide_file()}};
  for (const std::vector<unsigned char> &pixels :
       {std::vector<unsigned char>{1, 2, 0xC3, 9, 4, 5, 0xC2, 0xC7, 6, 7, 8, 9, 10, 11, 0xC6, 3},
        std::vector<unsigned char>{0xC9, 4, 1, 2, 3, 4, 5, 6, 0xCF, 8, 0xC6, 9},
        std::vector<unsigned char>{0xC0, 5, 1, 2, 3, 4, 5, 6, 0xC0, 7, 0xC6, 1, 0xC6, 2},
        std::vector<unsigned char>{0xC6, 1, 0xC6, 2, 0xC6, 3, 99, 13, 0, 7}}) {
    std::vector<unsigned char> file = pcx_header(5, 3, 6);
    file.insert(file.end(), pixels.begin(), pixels.end());
    add_palette(file);
    files.emplace_back("narrow " + std::to_string(files.size()), file);
  }
  // Without a palette at all, and with the last line's run missing its value.
  std::vector<unsigned char> bare = pcx_header(5, 1, 6);
  for (unsigned char b : {1, 2, 3, 4, 5, 6}) bare.push_back(b);
  files.emplace_back("no palette", bare);
  std::vector<unsigned char> open_run = pcx_header(5, 1, 6);
  open_run.push_back(0xC6);
  files.emplace_back("a run without its value", open_run);

  auto colours = [](RGB *palette) {
    for (int i = 0; i < PAL_SIZE; ++i) palette[i] = {static_cast<unsigned char>(i), 1, 2, 3};
  };
  int compared = 0;
  for (const auto &[what, whole] : files)
    for (size_t cut = 128; cut <= whole.size(); ++cut) {
      write_file("file.pcx", std::vector<unsigned char>(whole.begin(), whole.begin() + static_cast<long>(cut)));
      RGB read_palette[PAL_SIZE], checked_palette[PAL_SIZE];
      colours(read_palette);
      colours(checked_palette);
      BITMAP *read = load_checked_pcx("file.pcx", read_palette);
      KeptPicture kept;
      const int checked = keep_checked_pcx("file.pcx", checked_palette, kept);
      EXPECT_EQ(checked == 0, read != nullptr) << what << " cut to " << cut << " of " << whole.size();
      EXPECT_EQ(kept ? kept->bytes().size() : 0, checked == 0 ? cut : 0) << what << " cut to " << cut;
      EXPECT_EQ(std::memcmp(read_palette, checked_palette, sizeof read_palette), 0) << what << " cut to " << cut;
      if (read) destroy_bitmap(read);
      ++compared;
    }
  EXPECT_GT(compared, 100);

  // Long lines of runs and pixels of every kind, high values and stretches
  // of high bytes among them, whole, cut and with bytes changed anywhere.
  std::mt19937 draw(2026);
  for (int file = 0; file < 6; ++file) {
    const int width = 1500 + file * 97, height = 5, per_line = width + file % 3;
    std::vector<unsigned char> whole = pcx_header(width, height, per_line);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < per_line;) {
        if (draw() % 3 == 0) {
          const int run = static_cast<int>(draw() % 64);
          whole.push_back(static_cast<unsigned char>(0xC0 + run));
          whole.push_back(static_cast<unsigned char>(draw() % 4 ? 0xC0 + draw() % 64 : draw() % 256));
          x += run;
        } else {
          whole.push_back(static_cast<unsigned char>(draw() % 0xC0));
          ++x;
        }
      }
    add_palette(whole);
    std::vector<std::vector<unsigned char>> variants = {whole};
    for (int k = 0; k < 40; ++k) {
      const size_t cut = 128 + draw() % (whole.size() - 128);
      variants.emplace_back(whole.begin(), whole.begin() + static_cast<long>(cut));
      std::vector<unsigned char> changed = whole;
      for (int n = 0; n < 3; ++n) changed[128 + draw() % (whole.size() - 128)] = static_cast<unsigned char>(draw() % 256);
      variants.push_back(changed);
    }
    int accepted = 0;
    for (const std::vector<unsigned char> &v : variants) {
      write_file("file.pcx", v);
      RGB read_palette[PAL_SIZE], checked_palette[PAL_SIZE];
      colours(read_palette);
      colours(checked_palette);
      BITMAP *read = load_checked_pcx("file.pcx", read_palette);
      KeptPicture kept;
      const int checked = keep_checked_pcx("file.pcx", checked_palette, kept);
      EXPECT_EQ(checked == 0, read != nullptr) << "long lines " << file << ", " << v.size() << " bytes";
      EXPECT_EQ(std::memcmp(read_palette, checked_palette, sizeof read_palette), 0) << "long lines " << file;
      accepted += read != nullptr;
      if (read) destroy_bitmap(read);
    }
    EXPECT_GT(accepted, 0) << "long lines " << file;
    EXPECT_LT(accepted, static_cast<int>(variants.size())) << "long lines " << file;
  }

  // The built sheets pass the check.
  for (const char *sheet : {"tamgraph.dat", "tamstone.dat", "tamice.dat"}) {
    KeptPicture kept;
    RGB palette[PAL_SIZE];
    EXPECT_EQ(keep_checked_pcx((test::game_dir() + "/" + sheet).c_str(), palette, kept), 0) << sheet;
  }
}

}  // namespace
