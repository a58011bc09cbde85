#include "levels/map_pictures_view.h"

#include <allegro.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "levels/levels_process.h"
#include "ui/masked_copy.h"
#include "ui/palette_colours.h"

namespace {

using namespace map_pictures;

// What the last drawing left, kept for the whole process (levels_process.h).
constexpr auto &last = levels_process.map_pictures.last;
constexpr auto &last_valid = levels_process.map_pictures.last_valid;
constexpr auto &last_view = levels_process.map_pictures.last_view;
constexpr auto &last_sheet = levels_process.map_pictures.last_sheet;
constexpr auto &last_sprite = levels_process.map_pictures.last_sprite;
constexpr auto &last_cells = levels_process.map_pictures.last_cells;
constexpr auto &now_cells = levels_process.map_pictures.now_cells;
constexpr auto &trims = levels_process.map_pictures.trims;
constexpr auto &trims_sheet = levels_process.map_pictures.trims_sheet;
constexpr auto &covered = levels_process.map_pictures.covered;
constexpr auto &first_cover = levels_process.map_pictures.first_cover;
constexpr auto &changed = levels_process.map_pictures.changed;
constexpr auto &hidden = levels_process.map_pictures.hidden;
constexpr auto &previous_comparable = levels_process.map_pictures.previous_comparable;
constexpr auto &drawings = levels_process.map_pictures.drawings;

constexpr int cell_pixels = 32;
// Beyond this share of changed tiles, drawing the view whole is quicker.
constexpr int most_tiles = tiles_per_side * tiles_per_side * 3 / 5;


void index_cells(const ViewPictures &pictures, CellIndex &index) {
  int count[view_window_cells] = {};
  for (const ViewPicture &p : pictures.list) ++count[p.cell];
  index.start[0] = 0;
  for (int c = 0; c < view_window_cells; ++c) index.start[c + 1] = index.start[c] + count[c];
  index.items.resize(pictures.list.size());
  int next[view_window_cells];
  std::memcpy(next, index.start, sizeof next);
  for (size_t i = 0; i < pictures.list.size(); ++i) index.items[next[pictures.list[i].cell]++] = static_cast<int>(i);
}

bool plain_view(BITMAP *view) {
  return is_memory_bitmap(view) && bitmap_color_depth(view) == 8 && view->w == view_pixels && view->h == view_pixels &&
         view->clip && view->cl == 0 && view->ct == 0 && view->cr == view->w && view->cb == view->h;
}

// ---- the drawn part of a picture ------------------------------------------------

// A masked picture draws only its pixels other than the mask colour: the
// rectangle around those is all of it that needs drawing (or comparing).
constexpr int trim_probes = 8;

void forget_trims() {
  for (Trim &t : trims) t.used = false;
  trims_sheet = nullptr;
}

Trim measure_trim(BITMAP *sheet, const ViewPicture &p) {
  Trim t{p.sx, p.sy, p.w, p.h, 0, 0, 0, 0, true};
  // Only the sheet's own pixels are ever copied.
  const int64_t x0 = std::max<int64_t>(0, -int64_t{p.sx}), x1 = std::min<int64_t>(p.w, int64_t{sheet->w} - p.sx);
  const int64_t y0 = std::max<int64_t>(0, -int64_t{p.sy}), y1 = std::min<int64_t>(p.h, int64_t{sheet->h} - p.sy);
  const unsigned char mask = static_cast<unsigned char>(bitmap_mask_color(sheet));
  int64_t left = x1, right = x0, top = y1, bottom = y0;
  for (int64_t y = y0; y < y1; ++y) {
    const unsigned char *line = sheet->line[p.sy + y] + p.sx;
    int64_t first = x0;
    while (first < x1 && line[first] == mask) ++first;
    if (first == x1) continue;
    int64_t last = x1 - 1;
    while (line[last] == mask) --last;
    left = std::min(left, first);
    right = std::max(right, last + 1);
    top = std::min(top, y);
    bottom = y + 1;
  }
  if (left < right) {
    t.left = static_cast<int16_t>(left);
    t.top = static_cast<int16_t>(top);
    t.right = static_cast<int16_t>(right);
    t.bottom = static_cast<int16_t>(bottom);
  }
  return t;
}

const Trim &trim_of(BITMAP *sheet, const ViewPicture &p) {
  uint64_t key = (uint64_t{static_cast<uint32_t>(p.sx)} << 32 | static_cast<uint32_t>(p.sy)) * 0x9E3779B97F4A7C15ull;
  key ^= (uint64_t{static_cast<uint16_t>(p.w)} << 16 | static_cast<uint16_t>(p.h)) * 0xC2B2AE3D27D4EB4Full;
  const size_t home = static_cast<size_t>(key >> 52) & (trim_slots - 1);
  for (int probe = 0; probe < trim_probes; ++probe) {
    Trim &t = trims[(home + probe) & (trim_slots - 1)];
    if (!t.used) return t = measure_trim(sheet, p);
    if (t.sx == p.sx && t.sy == p.sy && t.w == p.w && t.h == p.h) return t;
  }
  // A full neighbourhood: its first slot takes the newcomer.
  return trims[home] = measure_trim(sheet, p);
}

// Cuts each masked picture to its drawn part and leaves out those with none.
void trim_pictures(BITMAP *sheet, ViewPictures &pictures) {
  if (!is_memory_bitmap(sheet) || bitmap_color_depth(sheet) != 8) return;
  if (sheet != trims_sheet) {
    forget_trims();
    trims_sheet = sheet;
  }
  size_t kept = 0;
  const Trim *recent = nullptr;  // runs of one picture (the fog) are found once
  for (size_t i = 0; i < pictures.list.size(); ++i) {
    ViewPicture p = pictures.list[i];
    if (p.kind == picture_masked) {
      if (!recent || recent->sx != p.sx || recent->sy != p.sy || recent->w != p.w || recent->h != p.h)
        recent = &trim_of(sheet, p);
      const Trim &t = *recent;
      if (t.right == t.left) continue;
      p.sx += t.left;
      p.sy += t.top;
      p.x = static_cast<int16_t>(p.x + t.left);
      p.y = static_cast<int16_t>(p.y + t.top);
      p.w = static_cast<int16_t>(t.right - t.left);
      p.h = static_cast<int16_t>(t.bottom - t.top);
    }
    pictures.list[kept++] = p;
  }
  pictures.list.resize(kept);
}

// ---- pictures under the fog ----------------------------------------------------

// A cell is hidden when a fog picture of its own covers the whole cell with
// pixels of colour other than 0: nothing drawn before the fog shows there.
bool covers_cell(BITMAP *sheet, const ViewPicture &p) {
  if (p.kind != picture_masked && p.kind != picture_opaque) return false;
  const int column = p.cell % view_window_side - 1, row = p.cell / view_window_side - 1;
  const int left = p.x - cell_pixels * column, top = p.y - cell_pixels * row;
  if (left > 0 || top > 0 || left + p.w < cell_pixels || top + p.h < cell_pixels) return false;
  const int64_t sx = int64_t{p.sx} - left, sy = int64_t{p.sy} - top;
  if (sx < 0 || sy < 0 || sx + cell_pixels > sheet->w || sy + cell_pixels > sheet->h) return false;
  if (p.kind == picture_opaque) return true;
  const unsigned char mask = static_cast<unsigned char>(bitmap_mask_color(sheet));
  for (int y = 0; y < cell_pixels; ++y)
    if (std::memchr(sheet->line[sy + y] + sx, mask, cell_pixels)) return false;
  return true;
}


// Marks the pictures before the fog whose every pixel on the view lies on
// hidden cells.
void find_hidden(BITMAP *sheet, const ViewPictures &pictures, std::vector<uint8_t> &hidden) {
  hidden.assign(pictures.list.size(), 0);
  std::memset(covered, 0, sizeof covered);
  if (!is_memory_bitmap(sheet) || bitmap_color_depth(sheet) != 8) return;
  // The few fog pictures a view uses, each looked at once.
  struct Seen {
    int32_t sx, sy;
    int16_t x, y, w, h;
    int8_t kind;
    bool covers;
  };
  Seen seen[8];
  int seen_count = 0;
  for (size_t i = 0; i < pictures.list.size(); ++i) {
    const ViewPicture &p = pictures.list[i];
    if (p.step != step_fog || covered[p.cell]) continue;
    first_cover[p.cell] = static_cast<int>(i);
    const int column = p.cell % view_window_side - 1, row = p.cell / view_window_side - 1;
    const int16_t left = static_cast<int16_t>(p.x - cell_pixels * column),
                  top = static_cast<int16_t>(p.y - cell_pixels * row);
    int k = 0;
    while (k < seen_count && !(seen[k].sx == p.sx && seen[k].sy == p.sy && seen[k].x == left && seen[k].y == top &&
                               seen[k].w == p.w && seen[k].h == p.h && seen[k].kind == p.kind))
      ++k;
    if (k == seen_count) {
      const bool covers = covers_cell(sheet, p);
      if (seen_count == 8) {
        covered[p.cell] = covers;
        continue;
      }
      seen[seen_count++] = {p.sx, p.sy, left, top, p.w, p.h, p.kind, covers};
    }
    covered[p.cell] = seen[k].covers;
  }
  for (size_t i = 0; i < pictures.list.size(); ++i) {
    const ViewPicture &p = pictures.list[i];
    if (p.step >= step_fog) continue;
    const int x0 = std::max(0, int{p.x}), x1 = std::min(view_pixels, p.x + p.w);
    const int y0 = std::max(0, int{p.y}), y1 = std::min(view_pixels, p.y + p.h);
    if (x0 >= x1 || y0 >= y1) {
      hidden[i] = 1;
      continue;
    }
    bool all = true;
    for (int r = y0 / cell_pixels; all && r <= (y1 - 1) / cell_pixels; ++r)
      for (int c = x0 / cell_pixels; all && c <= (x1 - 1) / cell_pixels; ++c) all = covered[view_window_cell(c, r)];
    hidden[i] = all;
  }
}

// ---- drawing ------------------------------------------------------------------

// Draws the part of p inside [x0,x1) x [y0,y1) of the view: the copies map
// each view pixel to one sheet pixel, so a smaller rectangle gives the same
// pixels there.
void draw_picture(BITMAP *view, BITMAP *sheet, BITMAP *sprite, const ViewPicture &p, int x0, int y0, int x1, int y1) {
  if (p.kind == picture_party || p.kind == picture_party_mirrored) {
    if (!sprite) return;
    const bool whole = x0 <= 0 && y0 <= 0 && x1 >= view->w && y1 >= view->h;
    if (!whole) set_clip_rect(view, x0, y0, x1 - 1, y1 - 1);
    if (p.kind == picture_party)
      masked_sprite(view, sprite, p.x, p.y);
    else
      masked_sprite_mirrored(view, sprite, p.x, p.y);
    if (!whole) set_clip_rect(view, 0, 0, view->w - 1, view->h - 1);
    return;
  }
  const int cut_left = std::max(0, x0 - p.x), cut_top = std::max(0, y0 - p.y);
  const int w = std::min(p.x + p.w, x1) - p.x - cut_left, h = std::min(p.y + p.h, y1) - p.y - cut_top;
  if (w <= 0 || h <= 0) return;
  if (p.kind == picture_masked)
    masked_copy(sheet, view, p.sx + cut_left, p.sy + cut_top, p.x + cut_left, p.y + cut_top, w, h);
  else
    opaque_copy(sheet, view, p.sx + cut_left, p.sy + cut_top, p.x + cut_left, p.y + cut_top, w, h);
}

void draw_whole(BITMAP *view, BITMAP *sheet, BITMAP *sprite, const ViewPictures &pictures,
                const std::vector<uint8_t> &hidden) {
  clear_to_color(view, colour_black);
  const int big = 1 << 20;
  for (size_t i = 0; i < pictures.list.size(); ++i)
    if (!hidden[i]) draw_picture(view, sheet, sprite, pictures.list[i], -big, -big, big, big);
}

// ---- the changed tiles --------------------------------------------------------


bool same_picture(const ViewPicture &a, const ViewPicture &b, int dx, int dy) {
  return a.kind == b.kind && a.step == b.step && a.sx == b.sx && a.sy == b.sy && a.w == b.w && a.h == b.h &&
         a.x - dx == b.x && a.y - dy == b.y;
}

// Two views' pictures, each with its index by cell.
struct IndexedPictures {
  const ViewPictures &pictures;
  const CellIndex &cells;
};

// Marks in marked the tiles where the pictures of one cell differ between
// an older view and a newer one: all but the pictures both begin and end
// with alike. (dx, dy): how far the view moved, in pixels.
void mark_cell(const IndexedPictures &old, const IndexedPictures &now, int now_cell, int old_cell, int dx, int dy,
               Tiles &marked) {
  const int *old_first = old_cell < 0 ? nullptr : old.cells.items.data() + old.cells.start[old_cell];
  const int old_count = old_cell < 0 ? 0 : old.cells.start[old_cell + 1] - old.cells.start[old_cell];
  const int *now_first = now_cell < 0 ? nullptr : now.cells.items.data() + now.cells.start[now_cell];
  const int now_count = now_cell < 0 ? 0 : now.cells.start[now_cell + 1] - now.cells.start[now_cell];
  const auto &old_list = old.pictures.list, &now_list = now.pictures.list;
  int head = 0;
  while (head < old_count && head < now_count &&
         same_picture(old_list[old_first[head]], now_list[now_first[head]], dx, dy))
    ++head;
  int tail = 0;
  while (tail < old_count - head && tail < now_count - head &&
         same_picture(old_list[old_first[old_count - 1 - tail]], now_list[now_first[now_count - 1 - tail]], dx, dy))
    ++tail;
  for (int i = head; i < old_count - tail; ++i) {
    const ViewPicture &p = old_list[old_first[i]];
    marked.mark(p.x - dx, p.y - dy, p.x - dx + p.w, p.y - dy + p.h);
  }
  for (int i = head; i < now_count - tail; ++i) {
    const ViewPicture &p = now_list[now_first[i]];
    marked.mark(p.x, p.y, p.x + p.w, p.y + p.h);
  }
}
void mark_cell(const ViewPictures &now, int now_cell, int old_cell, int dx, int dy) {
  mark_cell({last, last_cells}, {now, now_cells}, now_cell, old_cell, dx, dy, changed);
}

// The tiles to draw again when the view moved by (cells_x, cells_y) cells.
void find_changes(const ViewPictures &now, int cells_x, int cells_y) {
  changed.clear();
  const int dx = cells_x * cell_pixels, dy = cells_y * cell_pixels;
  // What the shift brings in from beyond the last view's edge.
  if (dx > 0) changed.mark(view_pixels - dx, 0, view_pixels, view_pixels);
  if (dx < 0) changed.mark(0, 0, -dx, view_pixels);
  if (dy > 0) changed.mark(0, view_pixels - dy, view_pixels, view_pixels);
  if (dy < 0) changed.mark(0, 0, view_pixels, -dy);
  for (int row = -1; row < view_window_side - 1; ++row)
    for (int column = -1; column < view_window_side - 1; ++column) {
      const int old_column = column + cells_x, old_row = row + cells_y;
      const bool in_last = old_column >= -1 && old_column < view_window_side - 1 && old_row >= -1 &&
                           old_row < view_window_side - 1;
      mark_cell(now, view_window_cell(column, row), in_last ? view_window_cell(old_column, old_row) : -1, dx, dy);
    }
  // The last view's cells that this one has left.
  for (int row = -1; row < view_window_side - 1; ++row)
    for (int column = -1; column < view_window_side - 1; ++column) {
      const int now_column = column - cells_x, now_row = row - cells_y;
      if (now_column >= -1 && now_column < view_window_side - 1 && now_row >= -1 && now_row < view_window_side - 1)
        continue;
      mark_cell(now, -1, view_window_cell(column, row), dx, dy);
    }
}

// Moves the last view's pixels to where they belong in this one.
// Every pixel the shift leaves without its own (the edge it uncovers) lies
// in the changed tiles, and every pixel of those is drawn again whatever it
// held.
void shift_view(BITMAP *view, int dx, int dy) {
  const int width = view_pixels - std::abs(dx);
  if ((dx == 0 && dy == 0) || width <= 0 || std::abs(dy) >= view_pixels) return;
  // Rows one after the other in memory move as one block: a pixel carried
  // across a row's end lands on the uncovered edge.
  bool block = true;
  for (int y = 1; block && y < view_pixels; ++y) block = view->line[y] == view->line[0] + y * view_pixels;
  if (block) {
    const ptrdiff_t offset = static_cast<ptrdiff_t>(dy) * view_pixels + dx;
    const size_t all = static_cast<size_t>(view_pixels) * view_pixels;
    unsigned char *first = view->line[0];
    if (offset > 0)
      std::memmove(first, first + offset, all - static_cast<size_t>(offset));
    else
      std::memmove(first - offset, first, all - static_cast<size_t>(-offset));
    return;
  }
  const int to_x = std::max(0, -dx), from_x = std::max(0, dx);
  auto move_row = [&](int y) { std::memmove(view->line[y] + to_x, view->line[y + dy] + from_x, static_cast<size_t>(width)); };
  if (dy >= 0)
    for (int y = 0; y + dy < view_pixels; ++y) move_row(y);
  else
    for (int y = view_pixels - 1; y + dy >= 0; --y) move_row(y);
}

void draw_changes(BITMAP *view, BITMAP *sheet, BITMAP *sprite, const ViewPictures &pictures,
                  const std::vector<uint8_t> &hidden) {
  // The clearing of the view, where it is drawn again: not where a cell's
  // opaque base picture or its fog covers every pixel anyway.
  Tiles based;
  based.clear();
  for (int row = 0; row * cell_pixels < view_pixels; ++row)
    for (int column = 0; column * cell_pixels < view_pixels; ++column)
      if (column < view_window_side - 2 && row < view_window_side - 2 && covered[view_window_cell(column, row)])
        based.mark(column * cell_pixels, row * cell_pixels, (column + 1) * cell_pixels, (row + 1) * cell_pixels);
  for (size_t i = 0; i < pictures.list.size(); ++i) {
    const ViewPicture &p = pictures.list[i];
    if (p.step != step_base) break;
    if (hidden[i] || p.kind != picture_opaque || p.w != cell_pixels || p.h != cell_pixels || p.x < 0 || p.y < 0 ||
        p.x % cell_pixels || p.y % cell_pixels || p.x + cell_pixels > view_pixels || p.y + cell_pixels > view_pixels ||
        p.sx < 0 || p.sy < 0 || int64_t{p.sx} + cell_pixels > sheet->w || int64_t{p.sy} + cell_pixels > sheet->h)
      continue;
    based.mark(p.x, p.y, p.x + cell_pixels, p.y + cell_pixels);
  }
  for (int t = 0; t < tiles_per_side; ++t) {
    uint64_t bits = changed.rows[t] & ~based.rows[t];
    while (bits) {
      const int first = __builtin_ctzll(bits);
      const int end = first + __builtin_ctzll(~(bits >> first));
      // Tile by tile: the runs are short, a call for each row costs more.
      static_assert(tile_pixels == sizeof(uint64_t));
      const uint64_t black = uint64_t{colour_black} * 0x0101010101010101ull;
      for (int y = t * tile_pixels; y < (t + 1) * tile_pixels; ++y) {
        unsigned char *row = view->line[y];
        for (int k = first; k < end; ++k) std::memcpy(row + k * tile_pixels, &black, sizeof black);
      }
      bits &= ~Tiles::span(first, end - 1);
    }
  }
  // The view's cells whose covering fog is still to come: nothing drawn
  // before it shows there, so nothing is drawn there until it comes.
  Tiles pending;
  pending.clear();
  for (int row = 0; row < view_window_side - 2; ++row)
    for (int column = 0; column < view_window_side - 2; ++column)
      if (covered[view_window_cell(column, row)])
        pending.mark(column * cell_pixels, row * cell_pixels, (column + 1) * cell_pixels, (row + 1) * cell_pixels);
  // The changed tiles of each band of a cell's height, to pass over at once
  // the many pictures that meet none.
  constexpr int band_tiles = cell_pixels / tile_pixels;
  constexpr int bands = (tiles_per_side + band_tiles - 1) / band_tiles;
  uint64_t band[bands] = {};
  for (int t = 0; t < tiles_per_side; ++t) band[t / band_tiles] |= changed.rows[t];
  for (size_t i = 0; i < pictures.list.size(); ++i) {
    if (hidden[i]) continue;
    const ViewPicture &p = pictures.list[i];
    if (p.step == step_fog && covered[p.cell] && first_cover[p.cell] == static_cast<int>(i)) {
      const int column = p.cell % view_window_side - 1, row = p.cell / view_window_side - 1;
      if (column >= 0 && row >= 0 && column < view_window_side - 2 && row < view_window_side - 2)
        pending.unmark(column * cell_pixels, row * cell_pixels, (column + 1) * cell_pixels, (row + 1) * cell_pixels);
    }
    const int x0 = std::max(0, int{p.x}), x1 = std::min(view_pixels, p.x + p.w);
    const int y0 = std::max(0, int{p.y}), y1 = std::min(view_pixels, p.y + p.h);
    if (x0 >= x1 || y0 >= y1) continue;
    const uint64_t bits_of_picture = Tiles::span(x0 >> tile_shift, (x1 - 1) >> tile_shift);
    const int last_tile = (y1 - 1) >> tile_shift;
    uint64_t met = 0;
    for (int b = (y0 >> tile_shift) / band_tiles; b <= last_tile / band_tiles; ++b) met |= band[b];
    if (!(met & bits_of_picture)) continue;
    // Rows of tiles alike in the picture's columns are drawn as one.
    auto to_draw = [&](int t) { return changed.rows[t] & ~pending.rows[t] & bits_of_picture; };
    for (int t = y0 >> tile_shift; t <= last_tile;) {
      const uint64_t bits = to_draw(t);
      int end_tile = t + 1;
      while (end_tile <= last_tile && to_draw(end_tile) == bits) ++end_tile;
      uint64_t rest = bits;
      while (rest) {
        const int first = __builtin_ctzll(rest);
        const int end = first + __builtin_ctzll(~(rest >> first));
        draw_picture(view, sheet, sprite, p, first * tile_pixels, t * tile_pixels, end * tile_pixels,
                     end_tile * tile_pixels);
        rest &= ~Tiles::span(first, end - 1);
      }
      t = end_tile;
    }
  }
}


}  // namespace

void draw_view_pictures(BITMAP *view, BITMAP *sheet, BITMAP *sprite, ViewPictures &pictures) {
  // Whether the view before this one is drawn from the same pictures: the
  // same sheet, party sprite and bitmap, its list kept.
  previous_comparable = last_valid && view == last_view && sheet == last_sheet && sprite == last_sprite &&
                        sheet == trims_sheet;
  ++drawings;
  trim_pictures(sheet, pictures);
  find_hidden(sheet, pictures, hidden);
  // Wide: a party placed anywhere moves any distance.
  const int64_t moved_x = int64_t{pictures.party_x} - last.party_x, moved_y = int64_t{pictures.party_y} - last.party_y;
  bool whole = !last_valid || view != last_view || sheet != last_sheet || sprite != last_sprite || !plain_view(view) ||
               std::abs(moved_x) >= view_window_side - 2 || std::abs(moved_y) >= view_window_side - 2;
  const int cells_x = whole ? 0 : static_cast<int>(moved_x), cells_y = whole ? 0 : static_cast<int>(moved_y);
  index_cells(pictures, now_cells);
  if (!whole) {
    find_changes(pictures, cells_x, cells_y);
    whole = changed.count() > most_tiles;
  }
  if (whole) {
    draw_whole(view, sheet, sprite, pictures, hidden);
  } else {
    shift_view(view, cells_x * cell_pixels, cells_y * cell_pixels);
    draw_changes(view, sheet, sprite, pictures, hidden);
  }
  std::swap(last, pictures);
  std::swap(last_cells, now_cells);
  last_valid = true;
  last_view = view;
  last_sheet = sheet;
  last_sprite = sprite;
}

bool tiles_changed_in_place(map_pictures::Tiles &tiles) {
  tiles.clear();
  // The view before this one is in the lister's list until the next view
  // is listed (draw_view_pictures swapped the two).
  const ViewPictures &before = levels_process.pictures;
  if (!last_valid || !previous_comparable) return false;
  for (int row = -1; row < view_window_side - 1; ++row)
    for (int column = -1; column < view_window_side - 1; ++column) {
      const int cell = view_window_cell(column, row);
      mark_cell({before, now_cells}, {last, last_cells}, cell, cell, 0, 0, tiles);
    }
  return true;
}

void forget_last_view() {
  previous_comparable = false;
  last_valid = false;
  last.list.clear();
  forget_trims();
}
