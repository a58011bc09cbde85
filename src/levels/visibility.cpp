#include "levels/visibility.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "characters/character.h"
#include "characters/party_position.h"
#include "levels/level_files.h"
#include "levels/level_state.h"
#include "levels/level_table.h"
#include "levels/world_maps.h"
#include "map_turn/game_clock.h"
#include "spells/spell_table.h"
#include "ui/message_window.h"
#include "world_data/block_names.h"
#include "world_data/level_numbers.h"
#include "world_data/tile_table.h"

static_assert(sizeof(level_light_map) == light_map_file_size);

namespace {

int is_daytime() { return game_clock.hour >= 6 && game_clock.hour <= 18; }

// A list of levels as one flag per level number, asked without a search.
constexpr int level_flag_count = 128;
struct LevelSet {
  bool has[level_flag_count] = {};
  template <size_t n>
  constexpr explicit LevelSet(const int (&list)[n]) {
    for (int level : list) has[level] = true;
  }
  int operator()(int level) const { return level >= 0 && level < level_flag_count && has[level]; }
};

// The half-slope rays in half cells: the position starts at twice the
// party's cell plus start and adds step; the tested cell is the position
// halved with truncation toward zero, as a C integer division gives it.
struct SlopeRay {
  int start_x2, start_y2;
  int step_x2, step_y2;
  int direction;
};

// East by south-east, south by south-east, west by south-west, south by
// south-west, north by north-west, west by north-west, north by north-east,
// east by north-east.
constexpr SlopeRay slope_rays[8] = {
    {0, 0, 2, 1, 6},  {0, 0, 1, 2, 2},   {0, 0, -2, 1, 6}, {1, 1, -1, 2, 2},
    {1, 1, -1, -2, 8}, {0, 0, -2, -1, 6}, {0, 0, 1, -2, 8}, {1, 1, 2, -1, 6},
};

// West, east, south, north, south-east, south-west, north-east, north-west.
constexpr int straight_dx[8] = {-1, 1, 0, 0, 1, -1, 1, -1};
constexpr int straight_dy[8] = {0, 0, 1, -1, 1, 1, -1, -1};
constexpr int straight_dir[8] = {4, 6, 2, 8, 3, 1, 9, 7};

constexpr int ray_length = 5;
// No ray or side cell lies further than this from the party, in x or in y;
// from a party this far from every edge, the half-slope rays never reach a
// negative half cell, where truncation and the floor part.
constexpr int sight_reach = ray_length;

// The two side cells of mark_cells_seen, as offsets, by direction code.
struct SideCells {
  int8_t dx1, dy1, dx2, dy2;
};
constexpr SideCells side_cells[10] = {
    {0, 0, 0, 0},  {1, 0, 0, -1}, {1, 0, -1, 0}, {-1, 0, 0, -1}, {0, -1, 0, 1},
    {0, 0, 0, 0},  {0, -1, 0, 1}, {1, 0, 0, 1},  {1, 0, -1, 0},  {-1, 0, 0, 1},
};

// 1 when a cell stops sight, from its entry of level_map: the Block's byte
// beside the tile table, a load without the Block's stride.
unsigned stops_sight(const uint32_t *cell) {
  const uint32_t id = *cell;
  const uint32_t n = id < static_cast<uint32_t>(block_count) ? id : 0;
  // set_block_sight keeps the byte with sight_passes; a writer that went
  // around it would show here.
  assert(block_stops_sight[n] == (blocks[n].sight_passes == 0 ? 1 : 0));
  return block_stops_sight[n];
}

int entry_transparent(int i) { return !stops_sight(&level_map[i]); }
int cell_transparent(int x, int y) { return cell_in_bounds(x, y) && entry_transparent(cell_index(x, y)); }

void mark_entry(int i) {
  explored_cells[i] = 1;
  visible_cells[i] = 1;
}

void mark_cell(int x, int y) {
  if (cell_in_bounds(x, y)) mark_entry(cell_index(x, y));
}

// The steps of every ray from a party away from the edges: each cell and
// its two side cells as offsets, and as steps from the party's entry of the
// grids.
struct RayStep {
  int dx, dy, side_1, side_2;  // offsets of the cell; entry steps of the side cells
  int cell;                    // entry step of the cell
  int8_t s1x, s1y, s2x, s2y;   // offsets of the side cells from the cell
};
// The offsets every cell of a ray, side cells included, stays within.
struct RayReach {
  int min_dx = 0, max_dx = 0, min_dy = 0, max_dy = 0;
};
struct Rays {
  RayStep straight[8][ray_length], slope[8][ray_length];
  RayReach straight_reach[8], slope_reach[8];
};

constexpr RayReach reach_of(const RayStep (&ray)[ray_length]) {
  RayReach r;
  for (const RayStep &s : ray)
    for (int k = 0; k < 3; ++k) {
      const int dx = s.dx + (k == 1 ? s.s1x : k == 2 ? s.s2x : 0), dy = s.dy + (k == 1 ? s.s1y : k == 2 ? s.s2y : 0);
      r.min_dx = std::min(r.min_dx, dx), r.max_dx = std::max(r.max_dx, dx);
      r.min_dy = std::min(r.min_dy, dy), r.max_dy = std::max(r.max_dy, dy);
    }
  return r;
}

// Every cell of the ray lies inside 0..95 (so the half-slope rays' half
// cells stay positive too, where truncation is the floor).
int ray_inside(const RayReach &r, int px, int py) {
  return px + r.min_dx >= 0 && px + r.max_dx <= 95 && py + r.min_dy >= 0 && py + r.max_dy <= 95;
}

constexpr RayStep step_to(int dx, int dy, int direction) {
  const SideCells &s = side_cells[direction];
  return {dx, dy, cell_index(dx + s.dx1, dy + s.dy1), cell_index(dx + s.dx2, dy + s.dy2), cell_index(dx, dy),
          s.dx1, s.dy1, s.dx2, s.dy2};
}

constexpr Rays find_rays() {
  Rays all{};
  for (int r = 0; r < 8; ++r)
    for (int k = 0; k < ray_length; ++k)
      all.straight[r][k] = step_to(straight_dx[r] * (k + 1), straight_dy[r] * (k + 1), straight_dir[r]);
  constexpr int far = 2 * sight_reach;  // a cell where truncation is the floor
  for (int r = 0; r < 8; ++r) {
    const SlopeRay &ray = slope_rays[r];
    for (int k = 0; k < ray_length; ++k)
      all.slope[r][k] = step_to((2 * far + ray.start_x2 + (k + 1) * ray.step_x2) / 2 - far,
                                (2 * far + ray.start_y2 + (k + 1) * ray.step_y2) / 2 - far, ray.direction);
  }
  for (int r = 0; r < 8; ++r) {
    all.straight_reach[r] = reach_of(all.straight[r]);
    all.slope_reach[r] = reach_of(all.slope[r]);
  }
  return all;
}

// Known to the compiler, so that every step of an unrolled ray is a fixed offset.
constexpr Rays rays = find_rays();

// What the rays mark in the light, as bits around the party: one 16-bit
// word per column dx = -5..5 (word dx + 5), bit dy + 5 of it for row dy. A
// ray's cells depend only on how many of its steps it takes, so each ray has
// one mask per length; the view is the union of one mask of each ray,
// written into the grids a column at a time.
constexpr int mask_reach = ray_length;
constexpr int mask_columns = 2 * mask_reach + 1;
struct SightMask {
  alignas(16) uint16_t column[16];
};
struct SightMasks {
  // [ray][steps taken]: the straight rays take 1..5 steps, the half-slope rays 0..5.
  SightMask straight[8][ray_length + 1], slope[8][ray_length + 1];
};

constexpr void add_to_mask(SightMask &m, int dx, int dy) {
  m.column[dx + mask_reach] = static_cast<uint16_t>(m.column[dx + mask_reach] | (1u << (dy + mask_reach)));
}
constexpr void add_step(SightMask &m, const RayStep &s) {
  add_to_mask(m, s.dx, s.dy);
  add_to_mask(m, s.dx + s.s1x, s.dy + s.s1y);
  add_to_mask(m, s.dx + s.s2x, s.dy + s.s2y);
}

constexpr SightMasks find_masks() {
  SightMasks all{};
  for (int r = 0; r < 8; ++r)
    for (int n = 1; n <= ray_length; ++n) {
      all.straight[r][n] = all.straight[r][n - 1];
      add_step(all.straight[r][n], rays.straight[r][n - 1]);
      all.slope[r][n] = all.slope[r][n - 1];
      add_step(all.slope[r][n], rays.slope[r][n - 1]);
    }
  return all;
}
constexpr SightMasks sight_masks = find_masks();

// How many of a ray's cells come before the first that stops sight, from
// bits marking the cells that stop it (bit k for cell k): at most a ray's length.
constexpr std::array<uint8_t, 1u << ray_length> find_open_run() {
  std::array<uint8_t, 1u << ray_length> run{};
  for (unsigned stops = 0; stops < run.size(); ++stops) {
    int k = 0;
    while (k < ray_length && !(stops >> k & 1)) ++k;
    run[stops] = static_cast<uint8_t>(k);
  }
  return run;
}
constexpr std::array<uint8_t, 1u << ray_length> open_run = find_open_run();

// Each ray's mask straight from the bits of its cells that stop sight, one
// load fewer on the way from the map to the mask. A straight ray takes its
// first step whatever the cell and its last whatever the cell before, so
// four of its cells count; a half-slope ray's five do.
constexpr int straight_tested = ray_length - 1;
struct MasksByStops {
  SightMask straight[8][1u << straight_tested], slope[8][1u << ray_length];
};
constexpr MasksByStops find_masks_by_stops() {
  MasksByStops all{};
  for (int r = 0; r < 8; ++r) {
    for (unsigned stops = 0; stops < (1u << straight_tested); ++stops)
      all.straight[r][stops] = sight_masks.straight[r][1 + open_run[stops | 1u << straight_tested]];
    for (unsigned stops = 0; stops < (1u << ray_length); ++stops)
      all.slope[r][stops] = sight_masks.slope[r][open_run[stops]];
  }
  return all;
}
constexpr MasksByStops masks_by_stops = find_masks_by_stops();

// For each half-slope ray, the straight ray whose first cell is its own.
constexpr std::array<int, 8> find_slope_first() {
  std::array<int, 8> first{};
  for (int r = 0; r < 8; ++r) {
    first[r] = -1;
    for (int q = 0; q < 8; ++q)
      if (rays.straight[q][0].dx == rays.slope[r][0].dx && rays.straight[q][0].dy == rays.slope[r][0].dy) first[r] = q;
  }
  return first;
}
constexpr std::array<int, 8> slope_first = find_slope_first();
static_assert(std::find(slope_first.begin(), slope_first.end(), -1) == slope_first.end(),
              "every half-slope ray starts on a cell next to the party");
static_assert(sizeof(uint16_t) * 16 == sizeof(SightMask));

// The near cross and the sixteen rays. With `checked` false every cell they
// reach lies inside 0..95, and none is tested.
template <bool checked>
struct Sight {
  int px, py, at;

  int transparent(int x, int y) const { return checked ? cell_transparent(x, y) : entry_transparent(cell_index(x, y)); }
  void mark(int x, int y) const {
    if (checked) mark_cell(x, y);
    else mark_entry(cell_index(x, y));
  }
  // The cell of a step and its side cells; x, y the cell.
  void mark_step(const RayStep &s, int x, int y) const {
    if (checked) {
      mark_cell(x, y);
      mark_cell(x + s.s1x, y + s.s1y);
      mark_cell(x + s.s2x, y + s.s2y);
    } else {
      mark_entry(at + s.cell);
      mark_entry(at + s.side_1);
      mark_entry(at + s.side_2);
    }
  }

  void near_cross() const {
    if (transparent(px - 1, py) && px - 2 >= 0) {
      mark(px - 2, py);
      mark(px - 2, py - 1);
      mark(px - 2, py + 1);
    }
    if (transparent(px + 1, py) && px + 2 <= 95) {
      mark(px + 2, py);
      mark(px + 2, py + 1);
      mark(px + 2, py - 1);
    }
    if (transparent(px, py - 1) && py - 2 >= 0) {
      mark(px, py - 2);
      mark(px - 1, py - 2);
      mark(px + 1, py - 2);
    }
    if (transparent(px, py + 1) && py + 2 <= 95) {
      mark(px, py + 2);
      mark(px + 1, py + 2);
      mark(px - 1, py + 2);
    }
  }

  // A straight ray marks its cell, then goes on through it while lit.
  void straight(int r, int lit) const {
    for (const RayStep &s : rays.straight[r]) {
      const int x = px + s.dx, y = py + s.dy;
      mark_step(s, x, y);
      if (!lit || !(checked ? cell_transparent(x, y) : entry_transparent(at + s.cell))) break;
    }
  }
  // A half-slope ray stops unseen at a cell that does not let sight through.
  void slope(int r) const {
    for (int k = 0; k < ray_length; ++k) {
      const RayStep &s = rays.slope[r][k];
      int x = px + s.dx, y = py + s.dy;
      if (checked) {
        // Near the west and north edges the position's truncation toward zero counts.
        const SlopeRay &ray = slope_rays[r];
        x = (2 * px + ray.start_x2 + (k + 1) * ray.step_x2) / 2;
        y = (2 * py + ray.start_y2 + (k + 1) * ray.step_y2) / 2;
      }
      if (!(checked ? cell_transparent(x, y) : entry_transparent(at + s.cell))) break;
      mark_step(s, x, y);
    }
  }
};

// The 3 x 3 block around the party, as a mask.
constexpr SightMask block_mask() {
  SightMask m{};
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy) add_to_mask(m, dx, dy);
  return m;
}
constexpr SightMask around_party = block_mask();

// The union of masks, kept in registers where there are some.
struct SeenMask {
#ifdef __SSE2__
  __m128i low, high;
  explicit SeenMask(const SightMask &m)
      : low(_mm_load_si128(reinterpret_cast<const __m128i *>(&m.column[0]))),
        high(_mm_load_si128(reinterpret_cast<const __m128i *>(&m.column[8]))) {}
  void add(const SightMask &m) {
    low = _mm_or_si128(low, _mm_load_si128(reinterpret_cast<const __m128i *>(&m.column[0])));
    high = _mm_or_si128(high, _mm_load_si128(reinterpret_cast<const __m128i *>(&m.column[8])));
  }
  void store(uint16_t (&to)[16]) const {
    _mm_store_si128(reinterpret_cast<__m128i *>(&to[0]), low);
    _mm_store_si128(reinterpret_cast<__m128i *>(&to[8]), high);
  }
#else
  SightMask all;
  explicit SeenMask(const SightMask &m) : all(m) {}
  void add(const SightMask &m) {
    for (int c = 0; c < 16; ++c) all.column[c] = static_cast<uint16_t>(all.column[c] | m.column[c]);
  }
  void store(uint16_t (&to)[16]) const { std::memcpy(to, all.column, sizeof to); }
#endif
};

// The window of visible_cells every update clears: this many cells west and
// north of the party, and east and south of it.
constexpr int window_before = 10, window_after = 9;
int window_whole(int px, int py) {
  return px >= window_before && px + window_after <= 95 && py >= window_before && py + window_after <= 95;
}

// n (1..20) cells of a column to 0. A library call for so few is dearer
// than the stores: stretches of eight that overlap where n is not a multiple.
void zero_stretch(uint16_t *p, int n) {
  static const uint16_t zeros[8] = {};
  if (n < 8) {
    for (int i = 0; i < n; ++i) p[i] = 0;
    return;
  }
  std::memcpy(p, zeros, sizeof zeros);
  if (n > 16) std::memcpy(p + 8, zeros, sizeof zeros);
  std::memcpy(p + n - 8, zeros, sizeof zeros);
}

// visible_cells to 0 on x in px - 10 .. px + 9 and y in py - 10 .. py + 9,
// inside 0..95: one stretch of each column.
void clear_sight_window(int px, int py) {
  constexpr int side = window_before + 1 + window_after;
  if (window_whole(px, py)) {
    // The whole window: stretches of one known length, stored without a loop.
    for (int x = px - window_before; x <= px + window_after; ++x)
      std::memset(&visible_cells[cell_index(x, py - window_before)], 0, sizeof visible_cells[0] * side);
    return;
  }
  const int x0 = std::max(px - window_before, 0), x1 = std::min(px + window_after, 95);
  const int y0 = std::max(py - window_before, 0), y1 = std::min(py + window_after, 95);
  if (y0 > y1) return;
  const int n = y1 - y0 + 1;
  for (int x = x0; x <= x1; ++x) zero_stretch(&visible_cells[cell_index(x, y0)], n);
}

#ifdef __SSE2__
// A column's sixteen bits as sixteen cells of 0 or 1: lane l times 2^(15 - l)
// puts bit l at the top of the lane (the bits above it overflow away), and a
// shift brings it down.
struct ColumnCells {
  const __m128i low_shift = _mm_setr_epi16(-32768, 16384, 8192, 4096, 2048, 1024, 512, 256);
  const __m128i high_shift = _mm_setr_epi16(128, 64, 32, 16, 8, 4, 2, 1);
  void expand(unsigned column, __m128i &low, __m128i &high) const {
    const __m128i bits = _mm_set1_epi16(static_cast<short>(column));
    low = _mm_srli_epi16(_mm_mullo_epi16(bits, low_shift), 15);
    high = _mm_srli_epi16(_mm_mullo_epi16(bits, high_shift), 15);
  }
};
#endif

// The mask's cells that lie inside 0..95, or-ed into both grids a column at
// a time, sixteen rows from the first inside one.
void mark_mask(const uint16_t (&seen)[16], int px, int py) {
  const int first_column = std::max(0, mask_reach - px);
  const int last_column = std::min(mask_columns - 1, 95 + mask_reach - px);
  const int first_row = std::max(0, py - mask_reach);
  const int shift = first_row - (py - mask_reach);
  // Bit b of a column is row py - 5 + b: only rows 0..95 are kept.
  const unsigned rows_inside =
      ((1u << (std::min(2 * mask_reach, 95 + mask_reach - py) + 1)) - 1) & ~((1u << shift) - 1);
#ifdef __SSE2__
  const ColumnCells cells;
  auto or_into = [](uint16_t *to, __m128i v) {
    __m128i *p = reinterpret_cast<__m128i *>(to);
    _mm_storeu_si128(p, _mm_or_si128(_mm_loadu_si128(p), v));
  };
  for (int c = first_column; c <= last_column; ++c) {
    const unsigned column = (seen[c] & rows_inside) >> shift;
    __m128i low, high;
    cells.expand(column, low, high);
    const int i = cell_index(px + c - mask_reach, first_row);
    or_into(&visible_cells[i], low);
    or_into(&visible_cells[i + 8], high);
    or_into(&explored_cells[i], low);
    or_into(&explored_cells[i + 8], high);
  }
#else
  for (int c = first_column; c <= last_column; ++c) {
    const unsigned column = (seen[c] & rows_inside) >> shift;
    for (int b = 0; b < 16; ++b)
      if (column >> b & 1) mark_entry(cell_index(px + c - mask_reach, first_row + b));
  }
#endif
}

// The same from a party whose whole 20 x 20 window lies inside 0..95, with
// the window's clearing done in the same stores: every mask cell lies in the
// window, so each column of visible_cells is written whole (no cell of it
// read back) and only explored_cells is or-ed.
void mark_mask_clearing_window(const uint16_t (&seen)[16], int px, int py) {
  static_assert(window_before >= mask_reach && window_after >= mask_reach);
#ifdef __SSE2__
  const int window_top = py - window_before;
  const ColumnCells cells;
  const __m128i zero = _mm_setzero_si128();
  // Lanes 16..19 of a window column lie below every mask row.
  static_assert(window_before - mask_reach + 2 * mask_reach < 16);
  auto store_column = [](uint16_t *to, __m128i low, __m128i high) {
    _mm_storeu_si128(reinterpret_cast<__m128i *>(to), low);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(to + 8), high);
    _mm_storel_epi64(reinterpret_cast<__m128i *>(to + 16), _mm_setzero_si128());
  };
  auto or_into = [](uint16_t *to, __m128i v) {
    __m128i *p = reinterpret_cast<__m128i *>(to);
    _mm_storeu_si128(p, _mm_or_si128(_mm_loadu_si128(p), v));
  };
  for (int x = px - window_before; x < px - mask_reach; ++x)
    store_column(&visible_cells[cell_index(x, window_top)], zero, zero);
  for (int c = 0; c < mask_columns; ++c) {
    // Lane l of the window's column is row py - 10 + l, bit l - 5 of the mask's.
    const unsigned column = static_cast<unsigned>(seen[c]) << (window_before - mask_reach);
    __m128i low, high;
    cells.expand(column, low, high);
    const int i = cell_index(px + c - mask_reach, window_top);
    store_column(&visible_cells[i], low, high);
    or_into(&explored_cells[i], low);
    or_into(&explored_cells[i + 8], high);
  }
  for (int x = px + mask_reach + 1; x <= px + window_after; ++x)
    store_column(&visible_cells[cell_index(x, window_top)], zero, zero);
#else
  clear_sight_window(px, py);
  mark_mask(seen, px, py);
#endif
}

// The sixteen rays in the light and the block around the party. Each ray's
// length comes from the cells on its way, without a branch on the map, and
// picks that ray's mask; the union of the masks goes into the grids. Only a
// half-slope ray that reaches past an edge, where the truncation of its
// position counts, marks its cells itself. With `clears_window` the window
// of visible_cells is cleared here as the mask is written (it lies whole
// inside 0..95); else the caller has cleared it.
template <bool near_edge, bool clears_window>
void see_in_light(int px, int py) {
  static_assert(!(near_edge && clears_window));
  const int at = cell_index(px, py);
  const uint32_t *party_cell = &level_map[at];
  SeenMask seen(around_party);
  // Whether each of the eight cells around the party stops sight, by
  // straight ray: every half-slope ray's first cell is one of them.
  unsigned around_stops[8];
#pragma GCC unroll 8
  for (int r = 0; r < 8; ++r) {
    // A straight ray takes its first step whatever the cell, and each next
    // one through the cell before: bit k marks its cell k stopping sight.
    unsigned stops = 0;
    if (!near_edge || ray_inside(rays.straight_reach[r], px, py)) {
#pragma GCC unroll 4
      for (int k = 0; k < straight_tested; ++k) stops |= stops_sight(party_cell + rays.straight[r][k].cell) << k;
    } else {
      // A cell outside 0..95 stops it; the cells outside are left out as the mask is marked.
      for (int k = 0; k < straight_tested; ++k)
        stops |= static_cast<unsigned>(!cell_transparent(px + rays.straight[r][k].dx, py + rays.straight[r][k].dy))
                 << k;
    }
    around_stops[r] = stops & 1;
    seen.add(masks_by_stops.straight[r][stops]);
  }
  const Sight<true> edge{px, py, at};
#pragma GCC unroll 8
  for (int r = 0; r < 8; ++r) {
    if (near_edge && !ray_inside(rays.slope_reach[r], px, py)) {
      edge.slope(r);
      continue;
    }
    // A half-slope ray takes each step onto a cell that lets sight through.
    unsigned stops = around_stops[slope_first[r]];
#pragma GCC unroll 4
    for (int k = 1; k < ray_length; ++k) stops |= stops_sight(party_cell + rays.slope[r][k].cell) << k;
    seen.add(masks_by_stops.slope[r][stops]);
  }
  alignas(16) uint16_t columns[16];
  seen.store(columns);
  if (clears_window) mark_mask_clearing_window(columns, px, py);
  else mark_mask(columns, px, py);
}

}  // namespace

int cell_is_transparent(int x, int y) {
  if (!cell_in_bounds(x, y)) return 0;
  return blocks[cell_block(x, y)].sight_passes != 0;
}

void mark_cells_seen(int x, int y, int direction) {
  mark_cell(x, y);
  if (direction < 1 || direction > 9 || direction == 5) return;  // the cell alone
  const SideCells &s = side_cells[direction];
  mark_cell(x + s.dx1, y + s.dy1);
  mark_cell(x + s.dx2, y + s.dy2);
}

int get_light_level(int level) {
  int day = is_daytime();
  if (day && cell_in_bounds(party_x, party_y) && level_light_map[cell_index(party_x, party_y)] == daylight_cell)
    return 1;
  if (level == level_frog_1) return 2;
  if (level == level_medusa || (level >= level_finale_1 && level <= level_finale_9) ||
      (level >= level_odd_alku && level <= level_odd_5))
    return 1;
  if (level == level_tamvorisk_map || level == level_anhsirk_map) {
    int b = cell_block(party_x, party_y);
    if (b == block_swamp || b == block_marsh) return 2;
  }
  static constexpr int outdoor_list[] = {0,  1,  4,  14, 19, 21, 28, 29, 30, 31, 32,
                                         33, 34, 40, 57, 64, 66, 67, 80, 107, 110, 118};
  static constexpr LevelSet outdoor(outdoor_list);
  if (outdoor(level)) return day ? 1 : 0;
  return 0;
}

int party_has_light_spell() {
  for (int m = 0; m < 8; ++m)
    if (characters[m].dead == 0 && characters[m].status[SPELL_LIGHT] == 1) return 1;
  return 0;
}

int is_dungeon_level(int level) {
  static constexpr int dungeon_list[] = {2,  5,  7,  8,  9,  10, 11, 12,  13,  15,  16,  17,  18,  19,  20,  25, 26,
                                 27, 28, 29, 38, 42, 44, 45, 46,  47,  48,  49,  50,  51,  52,  53,  58, 59,
                                 60, 61, 62, 63, 69, 70, 71, 72,  73,  74,  76,  77,  78,  79,  80,  81, 82,
                                 83, 84, 85, 86, 95, 96, 114, 115, 116, 117, 118, 121, 122, 123, 124, 126, 127};
  static_assert(sizeof dungeon_list / sizeof dungeon_list[0] == 68);
  static constexpr LevelSet dungeons(dungeon_list);
  return dungeons(level);
}

void update_visibility() {
  const int px = party_x;
  const int py = party_y;
  auto mark_block = [px, py] {
    for (int x = px - 1; x <= px + 1; ++x)
      for (int y = py - 1; y <= py + 1; ++y) mark_cell(x, y);
  };
  if (is_world_map_level(current_level) && (game_clock.hour > 18 || game_clock.hour < 6)) {
    clear_sight_window(px, py);
    mark_block();
    return;
  }

  int light = get_light_level(current_level);
  int lit = light == 1 ? 1 : (light == 0 ? party_has_light_spell() : 0);
  if (lit) {
    // In the light the straight rays mark the near cross too.
    if (window_whole(px, py)) {
      see_in_light<false, true>(px, py);
      return;
    }
    clear_sight_window(px, py);
    if (px >= sight_reach && px <= 95 - sight_reach && py >= sight_reach && py <= 95 - sight_reach)
      see_in_light<false, false>(px, py);
    else
      see_in_light<true, false>(px, py);
    return;
  }
  clear_sight_window(px, py);
  // In the dark: the block, the near cross and the first cell of each
  // straight ray; a half-slope ray marks nothing. Away from the edges nothing
  // needs its cell tested.
  mark_block();
  if (px >= sight_reach && px <= 95 - sight_reach && py >= sight_reach && py <= 95 - sight_reach) {
    const Sight<false> inner{px, py, cell_index(px, py)};
    inner.near_cross();
    for (int r = 0; r < 8; ++r) inner.straight(r, lit);
    return;
  }
  const Sight<true> edge{px, py, cell_index(px, py)};
  edge.near_cross();
  for (int r = 0; r < 8; ++r) edge.straight(r, lit);
}

int load_level_light_map() {
  const char *path = level_light_path(current_level);
  if (path && read_packed_exactly(path, level_light_map, light_map_file_size) == 0) return 0;
  // No light file, or a missing or damaged one: the level is all unlit.
  std::memset(level_light_map, 0, sizeof level_light_map);
  if (!path) return 0;
  // The player is told: the level would be dark where daylight falls.
  tell_file_trouble(path);
  return -1;
}
