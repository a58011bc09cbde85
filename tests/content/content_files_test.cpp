// The built game data: the tile table, the media datafile and the sheets,
// read back the way the game reads them.
#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/scramble.h"
#include "ui/palette_colours.h"
#include "support/headless.h"

namespace {

std::string game_file(const char *name) { return test::game_dir() + "/" + name; }

std::int32_t le32(const std::string &b, std::size_t at) {
  std::uint32_t v = 0;
  for (int k = 3; k >= 0; --k) v = (v << 8) | static_cast<unsigned char>(b[at + k]);
  return static_cast<std::int32_t>(v);
}
std::int16_t le16(const std::string &b, std::size_t at) {
  return static_cast<std::int16_t>(static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8));
}

std::vector<std::string> tile_texts() {
  std::string plain;
  for (char c : test::read_file(game_file("blocks.pak"))) plain += static_cast<char>(unscramble_byte(c));
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < plain.size(); ++i)
    if (plain[i] == '\n') lines.push_back(plain.substr(start, i - start)), start = i + 1;
  if (start != plain.size()) lines.push_back(plain.substr(start) + "<no line end>");
  return lines;
}

TEST(TileTable, RecordsReadBackFieldForField) {
  const std::string dos = test::read_file(game_file("blocks.dos"));
  ASSERT_EQ(dos.size(), 72000u);
  struct Expected {
    int block, colour, pic_x, pic_y, over_x, over_y, sight, battle, missiles, kind, impassable, container, top;
  };
  // Water, a closed door, a closed chest, stairs down, and an unlisted Block
  // (on the battlefield the door is a stone floor, the chest and the stairs
  // stand on flagstones: Blocks of their own).
  const Expected cases[] = {
      {14, 100, 64, 0, 2496, 1184, 1, 14, 1, 0, 0, 0, 0},
      {40, 136, 320, 0, 2496, 1184, 0, 8, 0, 1, 1, 0, 0},
      {46, 133, 128, 0, 384, 0, 1, 452, 1, 8, 1, 1, 0},
      {55, 133, 448, 0, 2496, 1184, 1, 406, 1, 5, 0, 0, 0},
      {1234, 0, 2496, 1184, 2496, 1184, 1, 0, 1, 0, 0, 0, 0},
  };
  for (const Expected &e : cases) {
    const std::size_t r = static_cast<std::size_t>(e.block) * 48;
    SCOPED_TRACE(e.block);
    EXPECT_EQ(le32(dos, r), 0);
    EXPECT_EQ(le32(dos, r + 4), 0);
    EXPECT_EQ(le16(dos, r + 8), e.colour);
    EXPECT_EQ(le32(dos, r + 12) * 2, e.pic_y);
    EXPECT_EQ(le32(dos, r + 16) * 2, e.pic_x);
    EXPECT_EQ(le32(dos, r + 20) * 2, e.over_y);
    EXPECT_EQ(le32(dos, r + 24) * 2, e.over_x);
    EXPECT_EQ(le32(dos, r + 28), e.sight);
    EXPECT_EQ(le32(dos, r + 32), e.battle);
    EXPECT_EQ(le32(dos, r + 36), e.missiles);
    EXPECT_EQ(le16(dos, r + 40), e.kind);
    EXPECT_EQ(le16(dos, r + 42), e.impassable);
    EXPECT_EQ(le16(dos, r + 44), e.container);
    EXPECT_EQ(le16(dos, r + 46), e.top);
  }
}

TEST(TileTable, TextsAreThreeThousandShortLines) {
  const auto lines = tile_texts();
  ASSERT_EQ(lines.size(), 3000u);
  for (const std::string &l : lines) EXPECT_LE(l.size(), 78u) << l;
  EXPECT_EQ(lines[2 * 14], "Water.");
  EXPECT_EQ(lines[2 * 14 + 1], "Deep water.");
  EXPECT_EQ(lines[2 * 1234], "");
}

TEST(Sheets, StoneAndIceRecolourTheCreatureRows) {
  test::headless();
  PALETTE pal;
  BITMAP *main = load_pcx(game_file("tamgraph.dat").c_str(), pal);
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(bitmap_color_depth(main), 8);
  EXPECT_GE(main->w, 2560);
  EXPECT_GE(main->h, 1200);
  // The cell every Block without a picture points at stays transparent.
  for (int y = 1184; y < 1216; ++y)
    for (int x = 2496; x < 2528; ++x) ASSERT_EQ(getpixel(main, x, y), 0) << x << "," << y;
  auto brightness = [&](int c) { return (pal[c].r * 30 + pal[c].g * 59 + pal[c].b * 11) / 100; };
  struct Sheet {
    const char *file;
    int first, last;  // the ramp the pixels go to
  };
  for (const Sheet &s : {Sheet{"tamstone.dat", 128, 143}, Sheet{"tamice.dat", 145, 159}}) {
    SCOPED_TRACE(s.file);
    PALETTE p2;
    BITMAP *sheet = load_pcx(game_file(s.file).c_str(), p2);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(bitmap_color_depth(sheet), 8);
    EXPECT_GE(sheet->w, 2560);
    EXPECT_GE(sheet->h, 1200 - 384);
    int checked = 0;
    for (int y = 0; y + 384 < main->h && y < sheet->h; ++y)
      for (int x = 0; x < main->w; ++x) {
        const int g = getpixel(main, x, y + 384), c = getpixel(sheet, x, y);
        if (g == 0) {
          ASSERT_EQ(c, 0) << x << "," << y;
          continue;
        }
        ASSERT_GE(c, s.first);
        ASSERT_LE(c, s.last);
        // No other entry of the ramp is nearer in brightness.
        const int d = std::abs(brightness(c) - brightness(g));
        for (int k = s.first; k <= s.last; ++k) ASSERT_LE(d, std::abs(brightness(k) - brightness(g)));
        ++checked;
      }
    EXPECT_GT(checked, 0);
    destroy_bitmap(sheet);
  }
  destroy_bitmap(main);
}

// The battle draws these masked over the ground: each picture is its own
// colours on the mask colour, so nothing painted under it (a portrait under a
// fire, say) shows on the field as a square.
TEST(Sheets, BattlePicturesDrawnOverTheGroundAreTheirOwnColoursOnTheMask) {
  test::headless();
  PALETTE pal;
  BITMAP *sheet = load_pcx(game_file("tamgraph.dat").c_str(), pal);
  ASSERT_NE(sheet, nullptr);
  struct Ramp {
    int first, last;
  };
  const Ramp fire{ramp_fire_first, ramp_fire_last}, grey{ramp_grey_first, ramp_grey_last},
      green{ramp_green_first, ramp_green_last}, yellow{ramp_yellow_first, ramp_yellow_last},
      white{ramp_white_first, ramp_white_last}, ice{ramp_ice_first, ramp_ice_last}, red{ramp_red_first, ramp_red_last};
  struct Picture {
    const char *what;
    int x, y, w, h;
    Ramp ramps[2];
  };
  const Picture pictures[] = {
      {"fire", 832, 192, 32, 32, {fire, fire}},
      {"fire under a creature", 800, 192, 32, 32, {fire, fire}},
      {"web", 384, 64, 32, 32, {grey, grey}},
      {"poison cloud", 544, 96, 32, 32, {green, green}},
      {"flare", 1984, 448, 32, 32, {yellow, white}},
      {"greater flare", 1984, 480, 32, 32, {yellow, white}},
      {"Imprison bars", 1626, 1122, 44, 56, {ice, ice}},
      {"statue stones", 1808, 144, 64, 16, {grey, grey}},
      {"blossom of the scrub", 448, 320, 32, 32, {red, yellow}},
  };
  for (const Picture &p : pictures) {
    int clear = 0, foreign = 0;
    for (int y = p.y; y < p.y + p.h; ++y)
      for (int x = p.x; x < p.x + p.w; ++x) {
        const int c = sheet->line[y][x];
        if (c == 0) ++clear;
        else if (!std::any_of(std::begin(p.ramps), std::end(p.ramps), [c](Ramp r) { return c >= r.first && c <= r.last; }))
          ++foreign;
      }
    EXPECT_GE(clear * 3, p.w * p.h) << p.what << ": the ground shows through only " << clear << " pixels";
    EXPECT_EQ(foreign, 0) << p.what << ": pixels of another picture under it";
  }
  destroy_bitmap(sheet);
}

struct Pinned {
  int first, last;
  int type;
  int w, h;  // 0: any size
};

TEST(MediaDatafile, EveryEntryHasItsKindAndSize) {
  test::headless();
  DATAFILE *media = load_datafile(game_file("media.pak").c_str());
  ASSERT_NE(media, nullptr);
  int count = 0;
  while (media[count].type != DAT_END) ++count;
  EXPECT_EQ(count, 106);
  const Pinned pinned[] = {
      {0, 7, DAT_BITMAP, 32, 32},       {8, 8, DAT_BITMAP, 640, 480},     {10, 10, DAT_BITMAP, 256, 32},
      {11, 11, DAT_BITMAP, 576, 64},    {12, 12, DAT_BITMAP, 640, 96},    {14, 14, DAT_BITMAP, 10, 48},
      {15, 16, DAT_BITMAP, 226, 276},   {19, 19, DAT_BITMAP, 0, 0},       {20, 24, DAT_SAMPLE, 0, 0},
      {25, 25, DAT_BITMAP, 32, 32},     {26, 26, DAT_BITMAP, 96, 96},     {27, 27, DAT_PALETTE, 0, 0},
      {28, 28, DAT_SAMPLE, 0, 0},       {31, 31, DAT_SAMPLE, 0, 0},       {32, 32, DAT_FONT, 0, 0},
      {33, 33, DAT_PALETTE, 0, 0},      {34, 34, DAT_FONT, 0, 0},         {35, 53, DAT_SAMPLE, 0, 0},
      {54, 54, DAT_PALETTE, 0, 0},      {55, 55, DAT_BITMAP, 640, 480},   {56, 56, DAT_SAMPLE, 0, 0},
      {57, 57, DAT_BITMAP, 320, 240},   {58, 58, DAT_PALETTE, 0, 0},      {60, 60, DAT_PALETTE, 0, 0},
      {61, 61, DAT_BITMAP, 0, 0},       {62, 63, DAT_BITMAP, 640, 480},   {64, 64, DAT_SAMPLE, 0, 0},
      {65, 66, DAT_BITMAP, 640, 480},   {67, 67, DAT_BITMAP, 640, 96},    {68, 68, DAT_BITMAP, 640, 480},
      {70, 70, DAT_BITMAP, 640, 480},   {71, 72, DAT_PALETTE, 0, 0},      {73, 78, DAT_SAMPLE, 0, 0},
      {79, 79, DAT_BITMAP, 576, 64},    {80, 80, DAT_BITMAP, 0, 0},       {83, 83, DAT_FONT, 0, 0},
      {84, 84, DAT_BITMAP, 32, 32},     {85, 89, DAT_SAMPLE, 0, 0},       {90, 91, DAT_BITMAP, 224, 224},
      {92, 92, DAT_FONT, 0, 0},         {93, 103, DAT_SAMPLE, 0, 0},      {104, 104, DAT_BITMAP, 32, 32},
      {105, 105, DAT_BITMAP, 96, 96},
  };
  std::vector<bool> seen(106, false);
  for (const Pinned &p : pinned)
    for (int i = p.first; i <= p.last && i < count; ++i) {
      SCOPED_TRACE(i);
      seen[i] = true;
      ASSERT_EQ(media[i].type, p.type);
      if (p.type == DAT_BITMAP && p.w) {
        const BITMAP *b = static_cast<BITMAP *>(media[i].dat);
        EXPECT_EQ(b->w, p.w);
        EXPECT_EQ(b->h, p.h);
        EXPECT_EQ(bitmap_color_depth(const_cast<BITMAP *>(b)), 8);
      }
      if (p.type == DAT_SAMPLE) {
        const SAMPLE *s = static_cast<SAMPLE *>(media[i].dat);
        EXPECT_GT(s->len, 0u);
        EXPECT_LT(s->len, static_cast<unsigned long>(s->freq) / 2) << "longer than half a second";
      }
    }
  // The unused entries still hold a picture, so that the numbering holds.
  for (int i = 0; i < count; ++i) {
    if (!seen[i]) {
      EXPECT_EQ(media[i].type, DAT_BITMAP) << i;
    }
  }
  // The fonts carry every printable character and suit their lines.
  for (int f : {32, 34, 83, 92}) {
    FONT *font = static_cast<FONT *>(media[f].dat);
    EXPECT_GT(text_length(font, "Tamvorisk"), 0) << f;
    EXPECT_GT(text_length(font, "~"), 0) << f;
  }
  EXPECT_LE(text_height(static_cast<FONT *>(media[32].dat)), 16);
  EXPECT_LE(text_height(static_cast<FONT *>(media[34].dat)), 18);
  EXPECT_GT(text_height(static_cast<FONT *>(media[92].dat)), text_height(static_cast<FONT *>(media[83].dat)));
  unload_datafile(media);
}

// Every sound is heard and tells what happened: each sample is 8-bit mono
// at 22050 Hz as the game mixes it, loud enough to hear, and no two entries
// hold the same sound.
TEST(MediaDatafile, EverySampleIsHeardAndNoTwoAreAlike) {
  test::headless();
  DATAFILE *media = load_datafile(game_file("media.pak").c_str());
  ASSERT_NE(media, nullptr);
  std::vector<std::pair<std::vector<unsigned char>, int>> sounds;  // bytes, entry
  for (int i = 0; media[i].type != DAT_END; ++i) {
    if (media[i].type != DAT_SAMPLE) continue;
    const SAMPLE *s = static_cast<SAMPLE *>(media[i].dat);
    EXPECT_EQ(s->bits, 8) << i;
    EXPECT_EQ(s->stereo, 0) << i;
    EXPECT_EQ(s->freq, 22050) << i;
    const unsigned char *data = static_cast<const unsigned char *>(s->data);
    std::vector<unsigned char> bytes(data, data + s->len);
    int peak = 0;
    for (unsigned char b : bytes) peak = std::max(peak, std::abs(b - 128));
    EXPECT_GT(peak, 64) << "entry " << i << " is too quiet to hear";
    for (const auto &[other, entry] : sounds) EXPECT_FALSE(bytes == other) << "entry " << i << " sounds like entry " << entry;
    sounds.push_back({bytes, i});
  }
  EXPECT_EQ(sounds.size(), 50u);
  unload_datafile(media);
}

TEST(MediaDatafile, TitleHighlightRowsCoverTheirLabels) {
  test::headless();
  DATAFILE *media = load_datafile(game_file("media.pak").c_str());
  ASSERT_NE(media, nullptr);
  const BITMAP *labels = static_cast<BITMAP *>(media[15].dat), *lit = static_cast<BITMAP *>(media[16].dat);
  // Where a label has ink, the highlighted row is opaque, so the plain label
  // never shows through the highlight drawn over it.
  for (int s = 0; s < 6; ++s) {
    int ink = 0;
    for (int y = 46 * s; y < 46 * (s + 1); ++y)
      for (int x = 0; x < 226; ++x)
        if (labels->line[y][x]) {
          ++ink;
          ASSERT_NE(lit->line[y][x], 0) << "row " << s << " at " << x << "," << y;
        }
    EXPECT_GT(ink, 50) << "row " << s;
  }
  unload_datafile(media);
}

// Screens drawn with the style-3 backdrop write their first rows of text
// from y 40 on, inside the strip of entry 65 that lies at y 30..59: below its
// gold rule (rows 30 and 31) the strip is the backdrop itself, so no line of
// it runs through that text.
TEST(MediaDatafile, TheHeaderStripBelowItsRuleIsTheBackdrop) {
  test::headless();
  DATAFILE *media = load_datafile(game_file("media.pak").c_str());
  ASSERT_NE(media, nullptr);
  PALETTE pal;
  BITMAP *sheet = load_pcx(game_file("tamgraph.dat").c_str(), pal);
  ASSERT_NE(sheet, nullptr);
  const BITMAP *strip = static_cast<BITMAP *>(media[65].dat);
  int differing = 0;
  for (int y = 32; y < 60; ++y)
    for (int x = 0; x < 640; ++x) differing += strip->line[y][x] != sheet->line[432 + y % 96][2192 + x % 96];
  EXPECT_EQ(differing, 0);
  destroy_bitmap(sheet);
  unload_datafile(media);
}

// The map view covers (10,10) to (361,361) of the exploration frames and the
// message window starts right below it: the rim between them lies in the
// window's first rows, so it stays visible under the whole map view.
TEST(MediaDatafile, TheFramesShowARimUnderTheMapView) {
  test::headless();
  DATAFILE *media = load_datafile(game_file("media.pak").c_str());
  ASSERT_NE(media, nullptr);
  constexpr int gold_first = 32, gold_last = 47;
  for (int entry : {66, 68}) {
    const BITMAP *frame = static_cast<BITMAP *>(media[entry].dat);
    int rim = 0;
    for (int y = 362; y <= 363; ++y)
      for (int x = 10; x <= 361; ++x) rim += frame->line[y][x] >= gold_first && frame->line[y][x] <= gold_last;
    EXPECT_EQ(rim, 2 * 352) << entry;
  }
  unload_datafile(media);
}

// Off the world map the game calls Block 2 (and the Blocks drawn like it) a
// spruce and Block 37 an oak: the picture of the first narrows to its top,
// the second is a round crown, widest in its upper half.
TEST(Sheets, TownTreesLookAsTheGameCallsThem) {
  test::headless();
  PALETTE pal;
  BITMAP *sheet = load_pcx(game_file("tamgraph.dat").c_str(), pal);
  ASSERT_NE(sheet, nullptr);
  auto widest_row = [sheet](int x0, int y0, int w, int h, int *width_at_quarter) {
    int best = 0, best_y = 0;
    for (int y = 0; y < h; ++y) {
      int n = 0;
      for (int x = 0; x < w; ++x) n += sheet->line[y0 + y][x0 + x] != 0;
      if (n > best) best = n, best_y = y;
      if (y == h / 4) *width_at_quarter = n;
    }
    return best_y * 100 / h;  // in per cent of the height
  };
  int spruce_quarter = 0, oak_quarter = 0;
  const int spruce_widest = widest_row(2490, 904, 44, 40, &spruce_quarter);
  const int oak_widest = widest_row(2494, 1036, 38, 44, &oak_quarter);
  EXPECT_GT(spruce_widest, 50);
  EXPECT_LT(spruce_quarter, 20);
  EXPECT_LT(oak_widest, 50);
  EXPECT_GT(oak_quarter, 25);
  destroy_bitmap(sheet);
}

}  // namespace
