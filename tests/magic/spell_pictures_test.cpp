// The spell menu's pictures as the content build makes them: an icon in
// every spell's cell, one picture per cell, no tile drawn from one, the cell
// frame, and the F-key markers of media.pak.
#include <gtest/gtest.h>

#include <allegro.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/game.h"
#include "spells/spell_table.h"
#include "world_data/tile_table.h"
#include "support/headless.h"

namespace {

std::vector<int> cell_pixels(BITMAP *b, int x, int y, int w, int h) {
  std::vector<int> pixels;
  for (int yy = y; yy < y + h; ++yy)
    for (int xx = x; xx < x + w; ++xx) pixels.push_back(getpixel(b, xx, yy));
  return pixels;
}

TEST(SpellPictures, EverySpellHasItsOwnIconOnTheSheet) {
  test::headless();
  game.init_spell_table();
  PALETTE pal;
  BITMAP *sheet = load_pcx((test::game_dir() + "/tamgraph.dat").c_str(), pal);
  ASSERT_NE(sheet, nullptr);
  // Cells the table gives to more than one spell show one picture.
  std::map<std::pair<int, int>, std::vector<int>> by_cell;
  std::set<std::vector<int>> pictures;
  for (int p = 0; p < game.spell_count; ++p) {
    const SpellRecord &s = spell_table[p];
    SCOPED_TRACE(s.name);
    const std::vector<int> icon = cell_pixels(sheet, 2 * s.icon_x, 2 * s.icon_y, 32, 32);
    int ink = 0;
    for (int c : icon) ink += c != 0;
    EXPECT_EQ(ink, 32 * 32) << "an icon stands on its own plate";
    auto cell = std::make_pair(s.icon_x, s.icon_y);
    if (by_cell.count(cell)) continue;
    by_cell[cell] = icon;
    EXPECT_TRUE(pictures.insert(icon).second) << "two cells hold the same picture";
  }
  EXPECT_EQ(by_cell.size(), 129u);  // 135 spells, three cells shared

  // The frame around a cell is opaque, so a highlight drawn on its edge goes away with it.
  const std::vector<int> frame = cell_pixels(sheet, 1934, 366, 36, 36);
  for (int i = 0; i < 36 * 36; ++i) ASSERT_NE(frame[i], 0) << i;
  destroy_bitmap(sheet);
}

// The battlefield and the map draw every tile's picture and overlay from the
// sheet: none of them is cut from a spell's icon (ferns that showed Burning
// Hands on a plate, a cactus on Anesthesia's, pebbles painted over Shock Weapon).
TEST(SpellPictures, NoTileIsDrawnFromASpellsIcon) {
  test::headless();
  game.init_spell_table();
  const std::string dos = test::read_file(test::game_dir() + "/blocks.dos");
  ASSERT_EQ(dos.size(), sizeof(BlockFileRecord) * block_count);
  auto overlaps = [](int ax, int ay, int bx, int by) {
    return ax < bx + 32 && bx < ax + 32 && ay < by + 32 && by < ay + 32;
  };
  for (int b = 0; b < block_count; ++b) {
    BlockFileRecord r;
    std::memcpy(&r, dos.data() + b * sizeof r, sizeof r);
    const struct {
      const char *what;
      int x, y;
    } cuts[] = {{"picture", 2 * r.picture_x_half, 2 * r.picture_y_half},
                {"overlay", 2 * r.overlay_x_half, 2 * r.overlay_y_half}};
    for (const auto &cut : cuts)
      for (int p = 0; p < game.spell_count; ++p) {
        const SpellRecord &s = spell_table[p];
        EXPECT_FALSE(overlaps(cut.x, cut.y, 2 * s.icon_x, 2 * s.icon_y))
            << "Block " << b << "'s " << cut.what << " at " << cut.x << "," << cut.y << " is cut from the icon of "
            << s.name;
      }
  }
}

TEST(SpellPictures, EachFKeyHasAMarkerOfItsOwn) {
  test::headless();
  DATAFILE *media = load_datafile((test::game_dir() + "/media.pak").c_str());
  ASSERT_NE(media, nullptr);
  BITMAP *markers = static_cast<BITMAP *>(media[14].dat);
  std::set<std::vector<int>> seen;
  for (int k = 0; k < 8; ++k) {
    const std::vector<int> marker = cell_pixels(markers, 0, 6 * k, 10, 5);
    for (int c : marker) EXPECT_NE(c, 0) << "F" << k + 1;
    EXPECT_TRUE(seen.insert(marker).second) << "F" << k + 1;
  }
  unload_datafile(media);
}

}  // namespace
