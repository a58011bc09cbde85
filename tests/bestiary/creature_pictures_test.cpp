// Every picture cell of the creature table holds a figure on the built main
// sheet (and, for the kinds low enough on the sheet, on the stone and ice
// sheets derived from it), and every picture the battle and the map view
// cut for a kind is a figure of its own.
#include <gtest/gtest.h>

#include <allegro.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "base/game.h"
#include "bestiary_fixture.h"
#include "levels/map_view.h"
#include "spells/spell_table.h"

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

// The battle cuts a kind's picture (and its attack picture below it) at
// twice its cell, the map view a 32 x 32 picture there or at a fixed cell.
// Each is a figure on the mask: neither empty, nor a spell's icon or a
// portrait (whole plates, opaque to their edges), and two kinds of
// different names cut the same pixels only from the same cell.
TEST(CreaturePictures, EveryCutOfAKindIsAFigureOfItsOwn) {
  test::headless();
  build_defined_table();
  game.init_spell_table();
  BITMAP *sheet = load_sheet("tamgraph.dat");
  ASSERT_NE(sheet, nullptr);
  auto overlaps = [](int ax, int ay, int aw, int ah, int bx, int by) {
    return ax < bx + 32 && bx < ax + aw && ay < by + 32 && by < ay + ah;
  };
  auto border_opaque = [&](int x, int y, int w, int h) {
    int set = 0;
    for (int i = 0; i < w; i++) set += (getpixel(sheet, x + i, y) > 0) + (getpixel(sheet, x + i, y + h - 1) > 0);
    for (int j = 1; j < h - 1; j++) set += (getpixel(sheet, x, y + j) > 0) + (getpixel(sheet, x + w - 1, y + j) > 0);
    return set * 100 / (2 * w + 2 * h - 4);
  };
  std::map<std::vector<uint8_t>, std::tuple<int, int, int>> first_cut;  // pixels -> kind, cell
  for (int k = 0; k < creature_template_count; k++) {
    const CreatureTemplate &t = creature_templates[k];
    if (!t.Name[0]) continue;
    const int w = picture_width(t.Size), h = picture_height(t.Size);
    const PersonPictureCell on_map = person_picture_cell(k);
    const struct {
      const char *what;
      int x, y, w, h;
    } cuts[] = {{"picture", 2 * t.ImageX, 2 * t.ImageY, w, h},
                {"attack picture", 2 * t.ImageX, 2 * t.ImageY + h, t.AttackFrame ? w : 0, h},
                {"map picture", on_map.x, on_map.y, 32, 32}};
    for (const auto &c : cuts) {
      if (c.w == 0) continue;
      SCOPED_TRACE(std::to_string(k) + " " + t.Name + ", " + c.what + " at " + std::to_string(c.x) + "," +
                   std::to_string(c.y));
      EXPECT_GE(filled(sheet, c.x, c.y, c.w, c.h), 8) << "an empty picture";
      EXPECT_LT(border_opaque(c.x, c.y, c.w, c.h), 50) << "a plate: an icon or a portrait";
      for (int p = 0; p < game.spell_count; ++p)
        EXPECT_FALSE(overlaps(c.x, c.y, c.w, c.h, 2 * spell_table[p].icon_x, 2 * spell_table[p].icon_y))
            << "cut from the icon of " << spell_table[p].name;
      std::vector<uint8_t> pixels{static_cast<uint8_t>(c.w), static_cast<uint8_t>(c.h)};
      for (int j = c.y; j < c.y + c.h; j++)
        for (int i = c.x; i < c.x + c.w; i++) pixels.push_back(static_cast<uint8_t>(getpixel(sheet, i, j)));
      auto [at, fresh] = first_cut.insert({pixels, {k, c.x, c.y}});
      const auto [other, ox, oy] = at->second;
      if (!fresh && (ox != c.x || oy != c.y))
        EXPECT_STREQ(creature_templates[other].Name, t.Name)
            << "the same pixels as kind " << other << " at " << ox << "," << oy;
    }
  }
  destroy_bitmap(sheet);
}
