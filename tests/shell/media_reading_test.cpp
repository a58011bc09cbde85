// The game reads media.pak once and hands each object to the library's own
// reader of its kind: every entry, property, picture, palette, font and
// sample comes out as load_datafile makes them, for the built file and for
// a small one stored and packed.
#include <gtest/gtest.h>

#include <allegro.h>
#include <allegro/internal/aintern.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/headless.h"
#include "ui/media_check.h"

namespace {

// Walks the two range lists in step and compares glyph by glyph. An ASSERT here leaves only this
// function, so the caller goes on to the next object.
void expect_same_font(const FONT *a, const FONT *b, const std::string &what) {
  ASSERT_EQ(a->vtable, b->vtable) << what;
  EXPECT_EQ(a->height, b->height) << what;
  // The casts below hold only for mono fonts, so the vtable must be settled before data is
  // touched.
  ASSERT_EQ(a->vtable, font_vtable_mono) << what;
  const auto *ra = static_cast<const FONT_MONO_DATA *>(a->data);
  const auto *rb = static_cast<const FONT_MONO_DATA *>(b->data);
  for (; ra && rb; ra = ra->next, rb = rb->next) {
    ASSERT_EQ(ra->begin, rb->begin) << what;
    ASSERT_EQ(ra->end, rb->end) << what;
    // The end is one past the last character, so end - begin is the number of glyphs; equal bounds
    // keep c valid in both arrays.
    for (int c = 0; c < ra->end - ra->begin; ++c) {
      const FONT_GLYPH *ga = ra->glyphs[c], *gb = rb->glyphs[c];
      ASSERT_EQ(ga->w, gb->w) << what << " glyph " << c;
      ASSERT_EQ(ga->h, gb->h) << what << " glyph " << c;
      // Rows are padded to whole bytes: a glyph 9 wide and 2 high takes (9 + 7) / 8 * 2 = 4 bytes,
      // and one of no height compares none.
      EXPECT_EQ(std::memcmp(ga->dat, gb->dat, static_cast<size_t>((ga->w + 7) / 8 * ga->h)), 0) << what << " glyph " << c;
    }
  }
  // The loop stops when either list runs out, so a range left over on one side shows only here.
  EXPECT_TRUE(!ra && !rb) << what << ": ranges";
}

// The type is asserted first because it decides how both dat pointers are cast; sizes asserted
// within a case bound the memcmp that follows.
void expect_same_object(const DATAFILE &a, const DATAFILE &b, const std::string &what) {
  ASSERT_EQ(a.type, b.type) << what;
  EXPECT_EQ(a.size, b.size) << what;
  ASSERT_EQ(a.prop == nullptr, b.prop == nullptr) << what;
  // The list has no count and ends at a DAT_END entry, whose text is not compared. The loop's
  // condition only skips objects without properties.
  for (int p = 0; a.prop && b.prop; ++p) {
    ASSERT_EQ(a.prop[p].type, b.prop[p].type) << what << " property " << p;
    if (a.prop[p].type == DAT_END) break;
    EXPECT_STREQ(a.prop[p].dat, b.prop[p].dat) << what << " property " << p;
  }
  switch (a.type) {
    case DAT_BITMAP: {
      auto *x = static_cast<BITMAP *>(a.dat), *y = static_cast<BITMAP *>(b.dat);
      ASSERT_EQ(x->w, y->w) << what;
      ASSERT_EQ(x->h, y->h) << what;
      EXPECT_EQ(bitmap_color_depth(x), bitmap_color_depth(y)) << what;
      int rows = 0;
      // Counting the rows that differ gives one failure for a picture instead of one for each row.
      for (int r = 0; r < x->h; ++r) rows += std::memcmp(x->line[r], y->line[r], static_cast<size_t>(x->w)) != 0;
      EXPECT_EQ(rows, 0) << what;
      break;
    }
    case DAT_PALETTE: EXPECT_EQ(std::memcmp(a.dat, b.dat, sizeof(PALETTE)), 0) << what; break;
    case DAT_FONT: expect_same_font(static_cast<FONT *>(a.dat), static_cast<FONT *>(b.dat), what); break;
    case DAT_SAMPLE: {
      auto *x = static_cast<SAMPLE *>(a.dat), *y = static_cast<SAMPLE *>(b.dat);
      EXPECT_EQ(x->bits, y->bits) << what;
      EXPECT_EQ(x->stereo, y->stereo) << what;
      EXPECT_EQ(x->freq, y->freq) << what;
      EXPECT_EQ(x->priority, y->priority) << what;
      EXPECT_EQ(x->loop_start, y->loop_start) << what;
      EXPECT_EQ(x->loop_end, y->loop_end) << what;
      ASSERT_EQ(x->len, y->len) << what;
      // The length counts sample frames, not bytes: 100 frames of 16-bit stereo are 100 * 2 * 2 =
      // 400 bytes.
      EXPECT_EQ(std::memcmp(x->data, y->data, x->len * (x->bits / 8) * (x->stereo ? 2 : 1)), 0) << what;
      break;
    }
    default: ADD_FAILURE() << what << ": a kind the media never holds";
  }
}

void expect_same_as_library(const std::string &path) {
  DATAFILE *ours = load_checked_media(path.c_str());
  DATAFILE *theirs = load_datafile(path.c_str());
  ASSERT_TRUE(ours && theirs) << path;
  int n = 0;
  // Stops at the shorter of the two arrays; the checks after it then demand that both ended at the
  // same entry.
  for (; ours[n].type != DAT_END && theirs[n].type != DAT_END; ++n)
    expect_same_object(ours[n], theirs[n], path + " entry " + std::to_string(n));
  EXPECT_EQ(ours[n].type, DAT_END) << path;
  EXPECT_EQ(theirs[n].type, DAT_END) << path;
  EXPECT_EQ(ours[n].dat, nullptr) << path;
  unload_datafile(ours);
  unload_datafile(theirs);
}

// A small datafile: a named picture, a palette with two properties, a mono
// font of two ranges' worth of glyphs in one, a sample without properties.
void write_small_datafile(const char *path, const char *mode) {
  PACKFILE *f = pack_fopen(path, mode);
  ASSERT_NE(f, nullptr);
  // A property is its tag, its kind, the text's length and the text without a closing zero. It
  // belongs to the next object written, so the order of calls matters.
  auto property = [&](int kind, const char *text) {
    pack_mputl(DAT_PROPERTY, f);
    pack_mputl(kind, f);
    pack_mputl(static_cast<long>(std::strlen(text)), f);
    pack_fwrite(text, static_cast<long>(std::strlen(text)), f);
  };
  // The two lengths are the stored and the unpacked size, equal because no object is packed by
  // itself; the mode packs the file as a whole.
  auto object = [&](int type, const std::vector<unsigned char> &bytes) {
    pack_mputl(type, f);
    pack_mputl(static_cast<long>(bytes.size()), f);
    pack_mputl(static_cast<long>(bytes.size()), f);
    pack_fwrite(bytes.data(), static_cast<long>(bytes.size()), f);
  };
  pack_mputl(DAT_MAGIC, f);
  // Counts objects only, so it must match the four object() calls below; properties are not
  // counted.
  pack_mputl(4, f);
  property(DAT_NAME, "PICTURE");
  // Big-endian words: 8 bits deep, 3 wide, 2 high, then the 3 * 2 = 6 pixels.
  object(DAT_BITMAP, {0, 8, 0, 3, 0, 2, 1, 2, 3, 250, 0, 7});
  std::vector<unsigned char> palette;
  // Four bytes a colour: the fourth is a zero filler, and the others stay within 0 to 63, the
  // range of a palette component.
  for (int i = 0; i < PAL_SIZE * 4; ++i) palette.push_back(static_cast<unsigned char>(i % 4 == 3 ? 0 : i % 64));
  property(DAT_NAME, "COLOURS");
  property(DAT_ID('O', 'R', 'I', 'G'), "");
  object(DAT_PALETTE, palette);
  // Glyphs 'A' (9 wide: two bytes a row) and 'B' (3 wide, none high).
  object(DAT_FONT, {0, 0, 0, 1, 1, 0, 0, 0, 'A', 0, 0, 0, 'B', 0, 9, 0, 2, 0xFF, 0x80, 0x81, 0x00, 0, 3, 0, 0});
  // 8 bits, positive for mono; 0x5622 = 22050 Hz; a length of 5, then the five sample bytes.
  object(DAT_SAMPLE, {0, 8, 0x56, 0x22, 0, 0, 0, 5, 128, 200, 0, 255, 64});
  ASSERT_EQ(pack_fclose(f), 0);
}

// Both small files hold the same objects and differ only in the mode they are written with.
TEST(MediaReading, EveryObjectIsTheLibrarysOwn) {
  test::headless();
  expect_same_as_library(test::game_dir() + "/media.pak");
  test::TempDir dir;
  write_small_datafile("stored.pak", F_WRITE_NOPACK);
  write_small_datafile("packed.pak", F_WRITE_PACKED);
  expect_same_as_library("stored.pak");
  expect_same_as_library("packed.pak");
}

}  // namespace
