#include "world/visibility.h"

#include <algorithm>
#include <cstring>

#include "characters/character.h"
#include "characters/party_position.h"
#include "spells/spell_table.h"
#include "ui/message_window.h"
#include "world/game_clock.h"
#include "world/level_files.h"
#include "world/level_numbers.h"
#include "world/level_state.h"
#include "world/level_table.h"
#include "world/tile_table.h"
#include "world/world_maps.h"

static_assert(sizeof(level_light_map) == light_map_file_size);

namespace {

int is_daytime() { return game_clock.hour >= 6 && game_clock.hour <= 18; }

int level_in(int level, const int *list, int count) {
  for (int i = 0; i < count; ++i)
    if (list[i] == level) return 1;
  return 0;
}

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

int cell_transparent(int x, int y) {
  return cell_in_bounds(x, y) && blocks[checked_block_id(level_map[cell_index(x, y)])].sight_passes != 0;
}

int entry_transparent(int i) { return blocks[checked_block_id(level_map[i])].sight_passes != 0; }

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
  // The same two rays in the light away from the edges, without a branch on
  // the map: every step's cells are or-ed with whether the ray still goes on
  // there, which leaves a cell it does not reach as it was.
  static void mark_if(int i, uint16_t on) {
    explored_cells[i] |= on;
    visible_cells[i] |= on;
  }
  void straight_lit_inside(int r) const {
    uint16_t on = 1;
#pragma GCC unroll 5
    for (const RayStep &s : rays.straight[r]) {
      mark_if(at + s.cell, on);
      mark_if(at + s.side_1, on);
      mark_if(at + s.side_2, on);
      on &= static_cast<uint16_t>(entry_transparent(at + s.cell));
    }
  }
  void slope_inside(int r) const {
    uint16_t on = 1;
#pragma GCC unroll 5
    for (const RayStep &s : rays.slope[r]) {
      on &= static_cast<uint16_t>(entry_transparent(at + s.cell));
      mark_if(at + s.cell, on);
      mark_if(at + s.side_1, on);
      mark_if(at + s.side_2, on);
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

// visible_cells to 0 on x in px - 10 .. px + 9 and y in py - 10 .. py + 9,
// inside 0..95: one stretch of each column.
void clear_sight_window(int px, int py) {
  constexpr int side = 20;
  if (px >= 10 && px + 9 <= 95 && py >= 10 && py + 9 <= 95) {
    // The whole window: stretches of one known length, stored without a loop.
    for (int x = px - 10; x <= px + 9; ++x)
      std::memset(&visible_cells[cell_index(x, py - 10)], 0, sizeof visible_cells[0] * side);
    return;
  }
  const int x0 = std::max(px - 10, 0), x1 = std::min(px + 9, 95);
  const int y0 = std::max(py - 10, 0), y1 = std::min(py + 9, 95);
  if (y0 > y1) return;
  for (int x = x0; x <= x1; ++x)
    std::memset(&visible_cells[cell_index(x, y0)], 0, sizeof visible_cells[0] * static_cast<size_t>(y1 - y0 + 1));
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
    if (b == 61 || b == 96) return 2;
  }
  static const int outdoor[] = {0,  1,  4,  14, 19, 21, 28, 29, 30, 31, 32,
                                33, 34, 40, 57, 64, 66, 67, 80, 107, 110, 118};
  if (level_in(level, outdoor, sizeof outdoor / sizeof outdoor[0])) return day ? 1 : 0;
  return 0;
}

int party_has_light_spell() {
  for (int m = 0; m < 8; ++m)
    if (characters[m].dead == 0 && characters[m].status[SPELL_LIGHT] == 1) return 1;
  return 0;
}

int is_dungeon_level(int level) {
  static const int dungeons[] = {2,  5,  7,  8,  9,  10, 11, 12,  13,  15,  16,  17,  18,  19,  20,  25, 26,
                                 27, 28, 29, 38, 42, 44, 45, 46,  47,  48,  49,  50,  51,  52,  53,  58, 59,
                                 60, 61, 62, 63, 69, 70, 71, 72,  73,  74,  76,  77,  78,  79,  80,  81, 82,
                                 83, 84, 85, 86, 95, 96, 114, 115, 116, 117, 118, 121, 122, 123, 124, 126, 127};
  static_assert(sizeof dungeons / sizeof dungeons[0] == 68);
  return level_in(level, dungeons, 68);
}

void update_visibility() {
  const int px = party_x;
  const int py = party_y;
  clear_sight_window(px, py);
  for (int x = px - 1; x <= px + 1; ++x)
    for (int y = py - 1; y <= py + 1; ++y) mark_cell(x, y);

  if (is_world_map_level(current_level) && (game_clock.hour > 18 || game_clock.hour < 6))
    return;

  int light = get_light_level(current_level);
  int lit = light == 1 ? 1 : (light == 0 ? party_has_light_spell() : 0);

  // Away from the edges nothing the rays reach needs its cell tested; near
  // them, only the rays that reach an edge do.
  const Sight<false> inner{px, py, cell_index(px, py)};
  const Sight<true> edge{px, py, cell_index(px, py)};
  if (px >= sight_reach && px <= 95 - sight_reach && py >= sight_reach && py <= 95 - sight_reach) {
    inner.near_cross();
    if (!lit) {
      for (int r = 0; r < 8; ++r) inner.straight(r, lit);
      return;  // a half-slope ray marks nothing in the dark
    }
#pragma GCC unroll 8
    for (int r = 0; r < 8; ++r) inner.straight_lit_inside(r);
#pragma GCC unroll 8
    for (int r = 0; r < 8; ++r) inner.slope_inside(r);
    return;
  }
  edge.near_cross();
  for (int r = 0; r < 8; ++r)
    if (!ray_inside(rays.straight_reach[r], px, py)) edge.straight(r, lit);
    else if (lit) inner.straight_lit_inside(r);
    else inner.straight(r, lit);
  if (!lit) return;
  for (int r = 0; r < 8; ++r)
    if (ray_inside(rays.slope_reach[r], px, py)) inner.slope_inside(r);
    else edge.slope(r);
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
