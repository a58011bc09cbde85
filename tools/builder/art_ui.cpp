// The toolkit's cells on the sheet: the 96 x 96 backdrop tile of the menu
// screens and the three pieces of the framed message box.
#include "art_tools.h"
#include "builder.h"

namespace {

constexpr int tile_x = 2192, tile_y = 432;
constexpr int box_x = 2192, box_top_y = 568, box_row_y = 576, box_bottom_y = 592, box_w = 240;

void backdrop_tile(BITMAP *s) {
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 96; ++x) putpixel(s, tile_x + x, tile_y + y, backdrop_colour(x, y));
}

void box_pieces(BITMAP *s) {
  const int gold_light = ramp_colour("gold", 1), gold_dark = ramp_colour("gold", 9);
  const int fill = ramp_colour("night", 2);
  // Top edge 4 rows: gold rim, then the dark inside.
  rectfill(s, box_x, box_top_y, box_x + box_w - 1, box_top_y + 3, fill);
  hline(s, box_x, box_top_y, box_x + box_w - 1, gold_dark);
  hline(s, box_x + 1, box_top_y + 1, box_x + box_w - 2, gold_light);
  // One text row of 18: the sides only.
  rectfill(s, box_x, box_row_y, box_x + box_w - 1, box_row_y + 17, fill);
  for (int y = box_top_y + 1; y < box_top_y + 4; ++y) {
    putpixel(s, box_x, y, gold_dark);
    putpixel(s, box_x + 1, y, gold_light);
    putpixel(s, box_x + box_w - 1, y, gold_dark);
    putpixel(s, box_x + box_w - 2, y, gold_light);
  }
  vline(s, box_x, box_row_y, box_row_y + 17, gold_dark);
  vline(s, box_x + 1, box_row_y, box_row_y + 17, gold_light);
  vline(s, box_x + box_w - 2, box_row_y, box_row_y + 17, gold_light);
  vline(s, box_x + box_w - 1, box_row_y, box_row_y + 17, gold_dark);
  // Bottom edge 6 rows.
  rectfill(s, box_x, box_bottom_y, box_x + box_w - 1, box_bottom_y + 5, fill);
  for (int y = box_bottom_y; y < box_bottom_y + 4; ++y) {
    putpixel(s, box_x, y, gold_dark);
    putpixel(s, box_x + 1, y, gold_light);
    putpixel(s, box_x + box_w - 2, y, gold_light);
    putpixel(s, box_x + box_w - 1, y, gold_dark);
  }
  hline(s, box_x + 1, box_bottom_y + 4, box_x + box_w - 2, gold_light);
  hline(s, box_x, box_bottom_y + 5, box_x + box_w - 1, gold_dark);
}

void paint_ui_cells(BITMAP *s) {
  backdrop_tile(s);
  box_pieces(s);
}

}  // namespace

SHEET_PAINTER(ui_cells, 100, paint_ui_cells);
