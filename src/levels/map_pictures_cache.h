// The map view's pictures as the drawing compares them with the last ones
// drawn: the types of what levels_process keeps between two drawings.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "levels/map_pictures_view.h"

struct BITMAP;  // the library's, named without including it

namespace map_pictures {

// The changed parts of a view are kept as tiles of 8 x 8 pixels, one bit each.
constexpr int tile_shift = 3;
constexpr int tile_pixels = 1 << tile_shift;
constexpr int view_pixels = 360;  // the view bitmap's side: 45 tiles of 8
constexpr int tiles_per_side = view_pixels / tile_pixels;

// Each cell's pictures in drawing order: the list's indices grouped by cell.
struct CellIndex {
  int start[view_window_cells + 1];
  std::vector<int> items;
};

// The rectangles of the pictures a view uses, found once for the sheet.
struct Trim {
  int32_t sx, sy;
  int16_t w, h;
  int16_t left, top, right, bottom;  // right == left: nothing to draw
  bool used;
};
constexpr int trim_slots = 4096;  // a power of two, well above the pictures of a sheet

struct Tiles {
  uint64_t rows[tiles_per_side];
  void clear() { std::memset(rows, 0, sizeof rows); }
  void mark(int x0, int y0, int x1, int y1) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, view_pixels);
    y1 = std::min(y1, view_pixels);
    if (x0 >= x1 || y0 >= y1) return;
    const uint64_t bits = span(x0 >> tile_shift, (x1 - 1) >> tile_shift);
    for (int t = y0 >> tile_shift; t <= (y1 - 1) >> tile_shift; ++t) rows[t] |= bits;
  }
  // Cell-aligned rectangles only (whole tiles).
  void unmark(int x0, int y0, int x1, int y1) {
    const uint64_t bits = span(x0 >> tile_shift, (x1 - 1) >> tile_shift);
    for (int t = y0 >> tile_shift; t <= (y1 - 1) >> tile_shift; ++t) rows[t] &= ~bits;
  }
  static uint64_t span(int first, int last) { return ((uint64_t{2} << last) - 1) & ~((uint64_t{1} << first) - 1); }
  int count() const {
    int n = 0;
    for (uint64_t r : rows) n += __builtin_popcountll(r);
    return n;
  }
};

}  // namespace map_pictures

// What one drawing leaves for the next.
struct MapPicturesCache {
  ViewPictures last;
  bool last_valid = false;
  BITMAP *last_view = nullptr, *last_sheet = nullptr, *last_sprite = nullptr;
  map_pictures::CellIndex last_cells{}, now_cells{};
  map_pictures::Trim trims[map_pictures::trim_slots]{};
  BITMAP *trims_sheet = nullptr;
  // The cells a fog picture of their own covers whole, and the first such
  // picture of each in the list.
  bool covered[view_window_cells]{};
  int first_cover[view_window_cells]{};
  map_pictures::Tiles changed{};
  std::vector<uint8_t> hidden;
  // Whether the view drawn before the last one was drawn from the same
  // sheet, sprite and bitmap (its list kept for comparing), and how many
  // views have been drawn.
  bool previous_comparable = false;
  uint64_t drawings = 0;
};
