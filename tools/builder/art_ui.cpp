// The toolkit's cells on the sheet: the 96 x 96 backdrop tile of the menu
// screens, the three pieces of the framed message box, and the track and
// thumb of the inventory list's scroll bar.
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

constexpr int track_x = 2548, track_y = 914, track_w = 12, track_h = 264;
constexpr int thumb_x = 2548, thumb_y = 1186, thumb_h = 14;

// A groove cut into the slate, darkest in its middle.
void scroll_track(BITMAP *s) {
  for (int y = 0; y < track_h; ++y)
    for (int x = 0; x < track_w; ++x) {
      const int centre = x < track_w / 2 ? track_w / 2 - 1 - x : x - track_w / 2;
      put_shade(s, track_x + x, track_y + y, "night", 20 + centre * 14 + (hash_noise(x, y, 211) >> 5));
    }
  vline(s, track_x, track_y, track_y + track_h - 1, ramp_colour("gold", 12));
  vline(s, track_x + track_w - 1, track_y, track_y + track_h - 1, ramp_colour("gold", 6));
  hline(s, track_x, track_y, track_x + track_w - 1, ramp_colour("gold", 12));
  hline(s, track_x, track_y + track_h - 1, track_x + track_w - 1, ramp_colour("gold", 6));
}

// A rounded gold knob; its corners stay transparent.
void scroll_thumb(BITMAP *s) {
  for (int y = 0; y < thumb_h; ++y)
    for (int x = 0; x < track_w; ++x) {
      const bool corner = (x == 0 || x == track_w - 1) && (y == 0 || y == thumb_h - 1);
      if (corner) {
        putpixel(s, thumb_x + x, thumb_y + y, 0);
        continue;
      }
      int v = 60 + (thumb_h - 1 - y) * 10 + (track_w - 1 - x) * 6;
      if (x == 0 || y == 0) v = 20;
      if (x == track_w - 1 || y == thumb_h - 1) v = 220;
      put_shade(s, thumb_x + x, thumb_y + y, "gold", v);
    }
  // Three grip lines across the middle.
  for (int k = -2; k <= 2; k += 2)
    hline(s, thumb_x + 3, thumb_y + thumb_h / 2 + k, thumb_x + track_w - 4, ramp_colour("gold", 11));
}

void paint_ui_cells(BITMAP *s) {
  backdrop_tile(s);
  box_pieces(s);
  scroll_track(s);
  scroll_thumb(s);
}

}  // namespace

SHEET_PAINTER(ui_cells, 100, paint_ui_cells);
