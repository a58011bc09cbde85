// Every picture cell of the creature table holds a figure on the built main
// sheet (and, for the kinds low enough on the sheet, on the stone and ice
// sheets derived from it).
#include <gtest/gtest.h>

#include <allegro.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "bestiary_fixture.h"

namespace {

int picture_height(int size) { return (size == 1 || size == 2) ? 64 : 32; }
int picture_width(int size) { return (size == 2 || size == 3) ? 64 : 32; }

// Share of set pixels in a rectangle, in percent.
int filled(BITMAP *sheet, int x, int y, int w, int h) {
  int set = 0;
  for (int j = y; j < y + h; j++)
    for (int i = x; i < x + w; i++) set += getpixel(sheet, i, j) > 0;
  return set * 100 / (w * h);
}

BITMAP *load_sheet(const char *name) {
  std::string path = test::game_dir() + "/" + name;
  PALETTE pal;
  return load_pcx(path.c_str(), pal);
}

}  // namespace

TEST(CreaturePictures, EveryCellOfTheTableHoldsAFigure) {
  test::headless();
  build_defined_table();
  BITMAP *sheet = load_sheet("tamgraph.dat");
  ASSERT_NE(sheet, nullptr);
  BITMAP *stone = load_sheet("tamstone.dat");
  ASSERT_NE(stone, nullptr);
  int cells = 0;
  for (int k = 0; k < creature_template_count; k++) {
    const CreatureTemplate &t = creature_templates[k];
    if (!t.Name[0]) continue;
    const int w = picture_width(t.Size), h = picture_height(t.Size);
    const int x = 2 * t.ImageX, y = 2 * t.ImageY;
    ASSERT_LE(x + w, sheet->w) << k;
    ASSERT_LE(y + h * (1 + t.AttackFrame), sheet->h) << k;
    EXPECT_GE(filled(sheet, x, y, w, h), 8) << "kind " << k << " " << t.Name;
    if (t.AttackFrame) EXPECT_GE(filled(sheet, x, y + h, w, h), 8) << "attack picture of kind " << k;
    if (y >= 384) EXPECT_GE(filled(stone, x, y - 384, w, h), 8) << "stone picture of kind " << k;
    cells++;
  }
  EXPECT_EQ(cells, 501);
  destroy_bitmap(sheet);
  destroy_bitmap(stone);
}

// Kinds the table gives cells of their own are told apart at a glance: no two
// different cells of one size hold the same pixels.
TEST(CreaturePictures, DifferentCellsHoldDifferentPictures) {
  test::headless();
  build_defined_table();
  BITMAP *sheet = load_sheet("tamgraph.dat");
  ASSERT_NE(sheet, nullptr);
  std::map<std::vector<uint8_t>, int> first_kind;  // pixels -> the first kind drawn so
  std::set<std::pair<int, int>> seen_cells;
  for (int k = 0; k < creature_template_count; k++) {
    const CreatureTemplate &t = creature_templates[k];
    if (!t.Name[0]) continue;
    const int w = picture_width(t.Size), h = picture_height(t.Size);
    const int x = 2 * t.ImageX, y = 2 * t.ImageY;
    if (!seen_cells.insert({x, y}).second) continue;
    std::vector<uint8_t> pixels{static_cast<uint8_t>(w), static_cast<uint8_t>(h)};
    for (int j = y; j < y + h; j++)
      for (int i = x; i < x + w; i++) pixels.push_back(static_cast<uint8_t>(getpixel(sheet, i, j)));
    auto [at, fresh] = first_kind.insert({pixels, k});
    EXPECT_TRUE(fresh) << "kind " << k << " " << t.Name << " at " << x << "," << y << " looks like kind "
                       << at->second << " " << creature_templates[at->second].Name;
  }
  destroy_bitmap(sheet);
}
