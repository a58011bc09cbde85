// Sight and light on the battlefield: which squares let sight through, the
// rays between squares, the light maps of the creature whose eyes are used
// and the rule that hides a creature from a viewer.
//
// The light maps are rebuilt before every picture and every decision that
// needs them; what costs most there, the rays from the party's squares to
// the squares of the view, depends only on the sight grid, so their answers
// are kept per square of origin until the grid changes.
#include "battle/sight_light.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "battle/battle_process.h"
#include "battle/battle_queries.h"
#include "battle/battle_run_state.h"
#include "battle/battlefield_objects.h"
#include "battle/missile_flight.h"
#include "battle/target_cursor.h"
#include "bestiary/creature_template.h"
#include "bodies/battle_creatures.h"
#include "characters/character.h"
#include "characters/party_position.h"
#include "levels/level_state.h"
#include "levels/visibility.h"
#include "levels/world_maps.h"
#include "spells/spell_table.h"
#include "world_data/tile_table.h"

namespace {

constexpr int enemy_light = 4;  // the level that draws on enemy_light_map

// ---- rays -----------------------------------------------------------------

// The square of a point, as the rays have always found it.
int square_of(double p) { return static_cast<int>(p) / battle_square_pixels; }

// The rays' points from (px, py) on, one step at a time: the target square
// reached, 1; a square that stops sight or lies off the built squares, 0.
int step_ray(double px, double py, double step_x, double step_y, int steps, int target_x, int target_y) {
  for (int i = 0; i < steps; ++i) {
    px += step_x;
    py += step_y;
    int qx = square_of(px), qy = square_of(py);
    if (qx == target_x && qy == target_y) return 1;
    if (static_cast<unsigned>(qx) >= unsigned{battle_built_side} || static_cast<unsigned>(qy) >= unsigned{battle_built_side} ||
        sight_grid[battle_square_index(qx, qy)] == 0)
      return 0;
  }
  return 0;
}

// step_ray for a ray whose points all lie on the built squares, where the
// square of a point is its pixel shifted: the same answers, fewer tests.
int step_ray_inside(double px, double py, double step_x, double step_y, int steps, int target_x, int target_y) {
  const int target = battle_square_index(target_x, target_y);
  for (int i = 0; i < steps; ++i) {
    px += step_x;
    py += step_y;
    const int square = battle_square_index(static_cast<int>(px) >> 5, static_cast<int>(py) >> 5);
    if (square == target) return 1;
    if (sight_grid[square] == 0) return 0;
  }
  return 0;
}
static_assert(battle_square_pixels == 1 << 5);

// Every point of the ray from p over steps of d, the last included, lies
// in 0 .. the built squares' far edge: the sums move one way, so the ends
// bound them (with room for their rounding).
int ray_stays_inside(double p, double d, int steps) {
  const double last = p + d * steps, margin = 1e-6, far_edge = battle_built_side * battle_square_pixels;
  return std::min(p, last) >= margin && std::max(p, last) < far_edge - margin;
}

// One ray in background pixels from (px, py) towards (tx, ty), s pixels a
// step, testing the square of every point it reaches.
int ray_arrives(double px, double py, double tx, double ty, int target_x, int target_y, double s) {
  double dx = tx - px, dy = ty - py;
  int length = static_cast<int>(std::sqrt(dx * dx + dy * dy));
  if (length == 0) return 1;
  double step_x = dx / length * s, step_y = dy / length * s;
  // The target point lies inside the target square, so a ray that is not
  // stopped arrives within its length; the bound only guards the loop.
  int steps = static_cast<int>(length / s) + 3;
  if (ray_stays_inside(px, step_x, steps) && ray_stays_inside(py, step_y, steps))
    return step_ray_inside(px, py, step_x, step_y, steps, target_x, target_y);
  return step_ray(px, py, step_x, step_y, steps, target_x, target_y);
}

int centre(int square) { return square * battle_square_pixels + battle_square_pixels / 2; }

// The way from one square to another along its longer axis u (x, or y
// for a steep way) and across it, v.
struct Way {
  int u0, v0, u1, v1, along;
  int u_stride, v_stride;  // of the sight grid
  Way(int x0, int y0, int x1, int y1) {
    const int steep = std::abs(y1 - y0) > std::abs(x1 - x0);
    u0 = steep ? y0 : x0, v0 = steep ? x0 : y0, u1 = steep ? y1 : x1, v1 = steep ? x1 : y1;
    along = u1 > u0 ? 1 : -1;
    u_stride = steep ? 1 : battle_grid_stride;
    v_stride = steep ? battle_grid_stride : 1;
  }
  // The squares of column u from across-position low to high (pixels) all
  // let sight through (want 1) or all stop it (want 0).
  int all_are(int want, int u, double low, double high) const {
    for (int v = static_cast<int>(low) >> 5, end = static_cast<int>(high) >> 5; v <= end; ++v)
      if ((sight_grid[u * u_stride + v * v_stride] != 0) != want) return 0;
    return 1;
  }
};

// Room for the rounding of the rays' sums, far beyond it.
constexpr double rounding_room = 1e-3, squares_far_edge = battle_built_side * battle_square_pixels;

int spans_squares(double low, double high) { return low >= 0 && high < squares_far_edge; }

// 1 when the ray to the target's centre surely arrives: every square the
// line between the two centres crosses, with room for the sums' rounding,
// lets sight through. The ray's points lie on that line at most 10.3
// pixels apart, so one falls within 16 pixels of the target's centre,
// inside the target square, before any leaves those squares.
int corridor_clear(int x0, int y0, int x1, int y1) {
  const Way w(x0, y0, x1, y1);
  const double ou = centre(w.u0), ov = centre(w.v0), tu = centre(w.u1), tv = centre(w.v1);
  const double slope = (tv - ov) / (tu - ou), per_column = battle_square_pixels * w.along * slope;
  // The line's stretch across each column: from the origin's centre, from
  // edge to edge, and to the target's centre.
  double from = ov, to = ov + ((w.along > 0 ? w.u0 + 1 : w.u0) * battle_square_pixels - ou) * slope;
  for (int u = w.u0;; u += w.along) {
    if (u == w.u1) to = tv;
    const double low = std::min(from, to) - rounding_room, high = std::max(from, to) + rounding_room;
    if (!spans_squares(low, high) || !w.all_are(1, u, low, high)) return 0;
    if (u == w.u1) return 1;
    from = to;
    to += per_column;
  }
}

// 1 when a wall across the way stops every ray from (x0, y0) to (x1, y1):
// a column (a row, for a steep way) strictly between the two squares where
// every square the rays can cross stops sight. Each ray has a point in
// that column, as it moves on less than a square a step, and all its points
// before the target lie in the fan from the origin's centre to the target
// square's corners; the fan's span across the column, with room for the
// sums' rounding, gives the squares.
int walled_off(int x0, int y0, int x1, int y1) {
  const Way w(x0, y0, x1, y1);
  if (std::abs(w.u1 - w.u0) < 2) return 0;
  const double ou = centre(w.u0), ov = centre(w.v0);
  // The fan's two sides: the least and the greatest slope to a corner.
  double least = 1e9, greatest = -1e9;
  for (double cu : {double(w.u1 * battle_square_pixels), double(w.u1 * battle_square_pixels + 31)})
    for (double cv : {double(w.v1 * battle_square_pixels), double(w.v1 * battle_square_pixels + 31)}) {
      const double slope = (cv - ov) / (cu - ou);
      least = std::min(least, slope);
      greatest = std::max(greatest, slope);
    }
  // The sides at the near edge of each column, then at its far edge.
  const int first = w.u0 + w.along;
  const double edge = (w.along > 0 ? first : first + 1) * battle_square_pixels - ou, next = battle_square_pixels * w.along;
  double near_least = ov + edge * least, near_greatest = ov + edge * greatest;
  for (int u = first; u != w.u1; u += w.along) {
    const double far_least = near_least + next * least, far_greatest = near_greatest + next * greatest;
    const double low = std::min(std::min(near_least, near_greatest), std::min(far_least, far_greatest)) - rounding_room;
    const double high = std::max(std::max(near_least, near_greatest), std::max(far_least, far_greatest)) + rounding_room;
    // Off the squares a point's square is not plainly its pixel's: no answer there.
    if (spans_squares(low, high) && w.all_are(0, u, low, high)) return 1;
    near_least = far_least;
    near_greatest = far_greatest;
  }
  return 0;
}

int five_rays(int x0, int y0, int x1, int y1) {
  if (x0 == x1 && y0 == y1) return 1;
  if (!on_battlefield(x0, y0) || !on_battlefield(x1, y1)) return 0;
  if (corridor_clear(x0, y0, x1, y1)) return 1;
  if (walled_off(x0, y0, x1, y1)) return 0;
  const double s = 10;
  const double ox = centre(x0), oy = centre(y0);
  const int left = x1 * battle_square_pixels, top = y1 * battle_square_pixels;
  const double points[5][2] = {
      {double(left), double(top + 16)},      {double(left + 31), double(top + 16)},
      {double(left + 16), double(top)},      {double(left + 16), double(top + 31)},
      {double(left + 16), double(top + 16)},
  };
  for (const auto &p : points)
    if (ray_arrives(ox, oy, p[0], p[1], x1, y1, s)) return 1;
  return 0;
}

// ---- the kept answers of squares_in_sight -----------------------------------

enum : uint8_t { not_asked = 0, in_sight = 1, out_of_sight = 2 };

// Kept in the battle's process record, beside OriginSight.
constexpr auto &kept_sight = battle_process.kept_sight;
constexpr auto &sight_grid_kept = battle_process.sight_grid_kept;
constexpr auto &kept_sight_valid = battle_process.kept_sight_valid;
constexpr auto &use_clock = battle_process.sight_use_clock;

// The answers stay only while the sight grid is the one they were found on.
void check_kept_sight() {
  if (kept_sight_valid && std::memcmp(sight_grid_kept, sight_grid, sizeof sight_grid) == 0) return;
  std::memcpy(sight_grid_kept, sight_grid, sizeof sight_grid);
  for (OriginSight &o : kept_sight) o.origin = -1;
  kept_sight_valid = 1;
}

OriginSight &sight_from(int x0, int y0) {
  const int origin = x0 * battle_field_side + y0;
  OriginSight *reuse = nullptr;
  for (OriginSight &o : kept_sight) {
    if (o.origin == origin) {
      o.last_use = ++use_clock;
      return o;
    }
    if (!reuse || (reuse->origin != -1 && (o.origin == -1 || o.last_use < reuse->last_use))) reuse = &o;
  }
  reuse->origin = origin;
  reuse->last_use = ++use_clock;
  std::memset(reuse->answer, not_asked, sizeof reuse->answer);
  return *reuse;
}

// squares_in_sight for two squares of the field, from the kept answers.
int kept_squares_in_sight(OriginSight &from, int x0, int y0, int x1, int y1) {
  uint8_t &a = from.answer[x1 * battle_field_side + y1];
  if (a == not_asked) a = five_rays(x0, y0, x1, y1) ? in_sight : out_of_sight;
  return a == in_sight;
}

// ---- discs ------------------------------------------------------------------

void fill_span(uint8_t *map, int x1, int y, int x2, uint8_t value) {
  if (x1 > x2) std::swap(x1, x2);
  if (y < 0 || y >= light_map_side) return;
  x1 = std::max(x1, 0);
  x2 = std::min(x2, light_map_side - 1);
  if (x1 > x2) return;
  std::memset(map + y * light_map_side + x1, value, static_cast<size_t>(x2 - x1 + 1));
}

// The spans of the library's circlefill, so the light covers the squares
// the game has always lit.
void fill_disc_spans(uint8_t *map, int x, int y, int radius, uint8_t value) {
  int cx = 0, cy = radius;
  int df = 1 - radius, d_e = 3, d_se = -2 * radius + 5;
  do {
    fill_span(map, x - cy, y - cx, x + cy, value);
    if (cx) fill_span(map, x - cy, y + cx, x + cy, value);
    if (df < 0) {
      df += d_e;
      d_e += 2;
      d_se += 2;
    } else {
      if (cx != cy) {
        fill_span(map, x - cx, y - cy, x + cx, value);
        if (cy) fill_span(map, x - cx, y + cy, x + cx, value);
      }
      df += d_se;
      d_e += 2;
      d_se += 4;
      --cy;
    }
    ++cx;
  } while (cx <= cy);
}

void put_light(uint8_t *map, int x, int y, uint8_t value) {
  if (x >= 0 && y >= 0 && x < light_map_side && y < light_map_side) map[y * light_map_side + x] = value;
}

// The map and colour a light of that level draws in.
uint8_t *map_of_level(int level) { return level == enemy_light ? enemy_light_map : battle_light_map; }
uint8_t colour_of_level(int level) { return static_cast<uint8_t>(level == enemy_light ? 1 : level); }

int is_ball_lightning(int creature) {
  return is_creature_index(creature) && battle_creatures[creature].template_ == kind_ball_lightning;
}

int under_ripple(const BattleCreature &c) { return c.effects[SPELL_REALITY_RIPPLE] != 0; }
int blind(const BattleCreature &c) { return c.effects[SPELL_BLINDNESS] != 0; }

// A party record whose eyes count for what the party sees.
int party_eyes(int member) {
  const BattleCreature &c = battle_creatures[member];
  return c.dead == 0 && !blind(c) && !under_ripple(c);
}

int party_divine_light() {
  for (int m = 0; m < party_body_count; ++m) {
    const BattleCreature &c = battle_creatures[m];
    if (c.dead == 0 && !under_ripple(c) && c.effects[SPELL_DIVINE_LIGHT] != 0) return 1;
  }
  return 0;
}

// The light of one creature at one level: its own radius beyond the base.
void creature_light(int creature, int level, int base) {
  const BattleCreature &c = battle_creatures[creature];
  fill_light_disc(battle_light_map, c.x, c.y, light_radius(creature, level) + base, static_cast<uint8_t>(level));
}

// The squares of tile 35, found again only when the grid is not the one
// they were found on: the light is worked out at every step and every draw.
constexpr auto &lamp_squares = battle_process.lamp_squares;
constexpr auto &lamp_count = battle_process.lamp_count;
constexpr auto &lamp_grid_kept = battle_process.lamp_grid_kept;
constexpr auto &lamps_valid = battle_process.lamps_valid;

void find_lamps() {
  if (lamps_valid && std::memcmp(lamp_grid_kept, battle_grid, sizeof lamp_grid_kept) == 0) return;
  std::memcpy(lamp_grid_kept, battle_grid, sizeof lamp_grid_kept);
  lamps_valid = 1;
  lamp_count = 0;
  for (int x = 0; x < battle_built_side; ++x)
    for (int y = 0; y < battle_built_side; ++y)
      if (battle_grid[battle_square_index(x, y)] == tile_giving_light) lamp_squares[lamp_count++] = {x, y};
}

int flare_radius(const BattlefieldObject &o, int level) {
  static const int flare[3][4] = {{3, 2, 1, 7}, {4, 3, 2, 7}, {7, 5, 3, 7}};  // duration 1, 2, 3+
  static const int greater[4][4] = {{3, 2, 1, 10}, {4, 3, 2, 10}, {5, 4, 3, 10}, {10, 8, 6, 10}};
  int d = o.duration;
  if (o.type == object_flare) return flare[std::clamp(d, 1, 3) - 1][level - 1];
  return greater[std::clamp(d, 1, 4) - 1][level - 1];
}

void mask_out_of_sight() {
  const int w = battle_viewer();
  int own_eyes = 0;
  if (is_creature_index(w)) {
    const BattleCreature &v = battle_creatures[w];
    own_eyes = v.side == side_party || (is_ball_lightning(w) && active_creature == w);
  }
  OriginSight *from[party_body_count];
  Square eyes[party_body_count];
  int eye_count = 0;
  if (own_eyes) {
    eyes[0] = {battle_creatures[w].x, battle_creatures[w].y};
    eye_count = on_battlefield(eyes[0].x, eyes[0].y) ? 1 : 0;
  } else {
    for (int m = 0; m < party_body_count; ++m)
      if (party_eyes(m) && on_battlefield(battle_creatures[m].x, battle_creatures[m].y))
        eyes[eye_count++] = {battle_creatures[m].x, battle_creatures[m].y};
  }
  check_kept_sight();
  for (int e = 0; e < eye_count; ++e) from[e] = &sight_from(eyes[e].x, eyes[e].y);
  for (int col = 0; col < view_columns; ++col)
    for (int row = 0; row < view_rows; ++row) {
      int x = battle_camera.x + col, y = battle_camera.y + row;
      if (!on_battlefield(x, y)) continue;
      uint8_t &light = battle_light_map[y * light_map_side + x];
      if (light == light_none) continue;
      int seen = 0;
      for (int e = 0; e < eye_count && !seen; ++e) seen = kept_squares_in_sight(*from[e], eyes[e].x, eyes[e].y, x, y);
      if (!seen) light = light_none;
    }
}

}  // namespace

void fill_light_disc(uint8_t *map, int x, int y, int radius, uint8_t value) { fill_disc_spans(map, x, y, radius, value); }

int light_at(const uint8_t *map, int x, int y) {
  if (!map || x < 0 || y < 0 || x >= light_map_side || y >= light_map_side) return light_none;
  return map[y * light_map_side + x];
}

void rebuild_sight_grid() {
  std::memset(sight_grid, 0, sizeof sight_grid);
  for (int x = 0; x < battle_built_side; ++x)
    for (int y = 0; y < battle_built_side; ++y)
      sight_grid[battle_square_index(x, y)] =
          blocks[checked_block_id(battle_grid[battle_square_index(x, y)])].sight_passes != 0 ? 1 : 0;
  int searched = std::min<int>(battlefield_object_count, battlefield_object_capacity);
  for (int i = 0; i < searched; ++i) {
    const BattlefieldObject &o = battlefield_objects[i];
    if (o.type == object_wall && o.x >= 0 && o.y >= 0 && o.x < battle_built_side && o.y < battle_built_side)
      sight_grid[battle_square_index(o.x, o.y)] = 0;
  }
}

int battle_line_of_sight(int x0, int y0, int x1, int y1) {
  if (x0 == x1 && y0 == y1) return 1;
  if (!on_battlefield(x0, y0) || !on_battlefield(x1, y1)) return 0;
  return ray_arrives(centre(x0), centre(y0), centre(x1), centre(y1), x1, y1, 11);
}

int squares_in_sight(int x0, int y0, int x1, int y1) { return five_rays(x0, y0, x1, y1); }

int creatures_in_sight(int a, int b) {
  if (!is_creature_index(a) || !is_creature_index(b)) return 0;
  return squares_in_sight(battle_creatures[a].x, battle_creatures[a].y, battle_creatures[b].x, battle_creatures[b].y);
}

int has_line_of_fire(int a, int b) {
  if (!is_creature_index(a) || !is_creature_index(b)) return 0;
  return has_line_of_fire_xy(battle_creatures[a].x, battle_creatures[a].y, battle_creatures[b].x,
                             battle_creatures[b].y);
}

int has_line_of_fire_xy(int x0, int y0, int x1, int y1) {
  if (!on_battlefield(x0, y0) || !on_battlefield(x1, y1)) return 0;
  if (x0 == x1 && y0 == y1) return 1;
  return animate_missile(x0 * battle_square_pixels, y0 * battle_square_pixels, x1 * battle_square_pixels, y1 * battle_square_pixels,
                         flight_line_test) != -1;
}

int seen_by_party(int creature) {
  if (!is_creature_index(creature)) return 0;
  const BattleCreature &t = battle_creatures[creature];
  for (int m = 0; m < party_body_count; ++m) {
    const BattleCreature &p = battle_creatures[m];
    if (party_eyes(m) && battle_line_of_sight(p.x, p.y, t.x, t.y)) return 1;
  }
  return 0;
}

int seen_by_party_detecting_invisible(int creature) {
  if (!is_creature_index(creature)) return 0;
  const BattleCreature &t = battle_creatures[creature];
  for (int m = 0; m < party_body_count; ++m) {
    const BattleCreature &p = battle_creatures[m];
    if (party_eyes(m) && p.effects[SPELL_DETECT_INVISIBLE] > 0 && battle_line_of_sight(p.x, p.y, t.x, t.y))
      return 1;
  }
  return 0;
}

int is_square_dark(int creature) {
  if (!is_creature_index(creature)) return 0;
  const BattleCreature &c = battle_creatures[creature];
  if (c.x < 0 || c.y < 0 || c.x >= light_map_side || c.y >= light_map_side) return 0;
  return battle_light_map[c.y * light_map_side + c.x] == light_none ? 1 : 0;
}

int is_creature_hidden(int creature) {
  if (!is_creature_index(creature)) return 1;
  const BattleCreature &t = battle_creatures[creature];
  if (t.dead != 0 || in_gladiator_arena()) return 0;
  const int w = battle_viewer();
  const int w_valid = is_creature_index(w);
  // Nobody is hidden from itself, whatever the light maps last held (they
  // are not rebuilt for a blind viewer).
  if (w == creature) return 0;
  // The viewpoint creature is the viewer only while a cursor or a flash is shown.
  const int w_is_viewpoint = w_valid && active_creature == no_active_creature;
  const int w_is_member = w_valid && w < party_body_count;
  if (t.effects[STATUS_INVISIBLE] != 0 && t.side != side_party) {
    if (w_is_member || w_is_viewpoint) {
      if (battle_creatures[w].effects[SPELL_DETECT_INVISIBLE] == 0) return 1;
    } else if (!seen_by_party_detecting_invisible(creature)) {
      return 1;
    }
  }
  if (t.effects[SPELL_REALITY_RIPPLE] == 1) return 1;
  if (is_square_dark(creature)) return 1;
  if (w_is_member || is_ball_lightning(w) ||
      (w_is_viewpoint && (battle_creatures[w].side == side_party || is_ball_lightning(w))))
    return creatures_in_sight(w, creature) ? 0 : 1;
  return seen_by_party(creature) ? 0 : 1;
}

int can_see_creature(int viewer, int target) {
  if (!is_creature_index(viewer)) return 0;
  // The maps of the creature whose turn it is are put back as they were,
  // the enemy map included, which its own rebuild might not write.
  uint8_t(&kept_light)[sizeof battle_light_map] = battle_process.kept_light;
  uint8_t(&kept_enemy_light)[sizeof enemy_light_map] = battle_process.kept_enemy_light;
  std::memcpy(kept_light, battle_light_map, sizeof kept_light);
  std::memcpy(kept_enemy_light, enemy_light_map, sizeof kept_enemy_light);
  const int kept = active_creature;
  active_creature = battle_creatures[viewer].own_index;
  update_battle_light_map();
  const int hidden = is_creature_hidden(target);
  active_creature = kept;
  std::memcpy(battle_light_map, kept_light, sizeof kept_light);
  std::memcpy(enemy_light_map, kept_enemy_light, sizeof kept_enemy_light);
  return hidden == 0 ? 1 : 0;
}

void mark_visible_cells() {
  if (in_gladiator_arena() || is_world_map_level(current_level) || !is_creature_index(active_creature)) return;
  const BattleCreature &c = battle_creatures[active_creature];
  const int kept_x = party_x, kept_y = party_y;
  const int cx = kept_x - 4 + c.x / battle_block_side, cy = kept_y - 4 + c.y / battle_block_side;
  // A creature's cell off the level has no view of it to lend the party.
  if (!cell_in_bounds(cx, cy)) return;
  party_x = cx;
  party_y = cy;
  update_visibility();
  party_x = kept_x;
  party_y = kept_y;
  for (int bx = 0; bx < battle_blocks; ++bx)
    for (int by = 0; by < battle_blocks; ++by) {
      int x = kept_x - 4 + bx, y = kept_y - 4 + by;
      if (cell_in_bounds(x, y) && visible_cells[cell_index(x, y)] != 0) battle_visible_cells[bx * battle_blocks + by] = 1;
    }
}

void mark_visible_cells_for(int creature) {
  if (!is_creature_index(creature)) return;
  int kept = active_creature;
  active_creature = creature;
  mark_visible_cells();
  active_creature = kept;
}

int light_radius(int creature, int level) {
  if (!is_creature_index(creature)) return 0;
  const BattleCreature &c = battle_creatures[creature];
  if (c.side == side_party && c.character_index >= 0 && c.character_index < party_body_count) {
    const int lv = std::clamp(level, 1, 3) - 1;
    switch (characters[c.character_index].race) {
      case RACE_GOLEM:
        return -1;
      case RACE_ELF:
      case RACE_DWARF: {
        static const int r[3] = {2, 2, 1};
        return r[lv];
      }
      case RACE_LIZARDMAN:
        return 1;
      case RACE_ORC: {
        static const int r[3] = {10, 8, 6};
        return r[lv];
      }
      case RACE_TROLL: {
        static const int r[3] = {8, 6, 4};
        return r[lv];
      }
      default:
        return 0;
    }
  }
  if (c.template_ >= 0 && c.template_ <= 500) return creature_template(c.template_).LightRadius;
  return 0;
}

void draw_light_circles() {
  auto living_party_side = [](int i) {
    const BattleCreature &c = battle_creatures[i];
    return c.dead == 0 && c.side == side_party;
  };
  if (battle_light_level == battle_half_light) {
    for (int i = 0; i < battle_creature_count; ++i)
      if (living_party_side(i) && !blind(battle_creatures[i]) && !under_ripple(battle_creatures[i]))
        fill_light_disc(battle_light_map, battle_creatures[i].x, battle_creatures[i].y, 5, light_dim);
    for (int i = 0; i < battle_creature_count; ++i)
      if (living_party_side(i)) fill_light_disc(battle_light_map, battle_creatures[i].x, battle_creatures[i].y, 4, light_light);
    for (int i = 0; i < battle_creature_count; ++i)
      if (living_party_side(i))
        fill_light_disc(battle_light_map, battle_creatures[i].x, battle_creatures[i].y, 3, light_bright);
    return;
  }
  for (int level = 1; level <= 3; ++level) {
    for (int i = 0; i < battle_creature_count; ++i)
      if (living_party_side(i)) creature_light(i, level, 6 - level);
    draw_light_spell_circles(level);
  }
}

void draw_light_spell_circles(int level) {
  if (level < 1 || level > enemy_light) return;
  uint8_t *map = map_of_level(level);
  const uint8_t colour = colour_of_level(level);
  static const int light_spell[4] = {9, 7, 3, 9}, lamp[4] = {4, 3, 1, 4};
  for (int i = 0; i < battle_creature_count; ++i) {
    const BattleCreature &c = battle_creatures[i];
    if (c.dead == 0 && c.effects[SPELL_LIGHT] == 1) fill_light_disc(map, c.x, c.y, light_spell[level - 1], colour);
  }
  for (int k = 0; k < lamp_count; ++k) fill_light_disc(map, lamp_squares[k].x, lamp_squares[k].y, lamp[level - 1], colour);
  int searched = std::min<int>(battlefield_object_count, battlefield_object_capacity);
  for (int i = 0; i < searched; ++i) {
    const BattlefieldObject &o = battlefield_objects[i];
    if (o.type == object_fire) {
      if (level == 3) put_light(map, o.x, o.y, colour);
      else fill_light_disc(map, o.x, o.y, level == 2 ? 1 : 2, colour);
    } else if (o.type == object_flare || o.type == object_greater_flare) {
      fill_light_disc(map, o.x, o.y, flare_radius(o, level), colour);
    }
  }
}

void update_battle_light_map() {
  if (in_gladiator_arena() || party_divine_light()) {
    std::memset(battle_light_map, light_bright, sizeof battle_light_map);
    std::memset(enemy_light_map, light_bright, sizeof enemy_light_map);
    return;
  }
  find_lamps();
  const int w = battle_viewer();
  const int w_valid = is_creature_index(w);
  const int w_party_eyes = w_valid && (battle_creatures[w].side == side_party || is_ball_lightning(w));
  if (battle_light_level == battle_dark) {
    std::memset(battle_light_map, light_none, sizeof battle_light_map);
    if (w_party_eyes) {
      for (int level = 1; level <= 3; ++level) {
        creature_light(w, level, 6 - level);
        draw_light_spell_circles(level);
      }
    } else {
      draw_light_circles();
      if (w_valid && active_creature == w) {
        const BattleCreature &v = battle_creatures[w];
        std::memset(enemy_light_map, light_none, sizeof enemy_light_map);
        fill_light_disc(enemy_light_map, v.x, v.y, light_radius(w, 1) + 5, 1);
        draw_light_spell_circles(enemy_light);
      }
    }
  } else if (battle_light_level == battle_half_light) {
    std::memset(battle_light_map, light_none, sizeof battle_light_map);
    std::memset(enemy_light_map, light_bright, sizeof enemy_light_map);
    if (w_party_eyes) {
      const BattleCreature &v = battle_creatures[w];
      fill_light_disc(battle_light_map, v.x, v.y, 5, light_dim);
      fill_light_disc(battle_light_map, v.x, v.y, 4, light_light);
      fill_light_disc(battle_light_map, v.x, v.y, 3, light_bright);
    } else {
      draw_light_circles();
    }
  } else {
    std::memset(battle_light_map, light_bright, sizeof battle_light_map);
    std::memset(enemy_light_map, light_bright, sizeof enemy_light_map);
  }
  mask_out_of_sight();
}

int battle_viewer() { return active_creature == no_active_creature ? viewpoint_creature : active_creature; }

int viewer_sees_nothing() {
  if (active_creature >= 0 && active_creature < party_body_count)
    return characters[active_creature].status[SPELL_BLINDNESS] != 0 ? 1 : 0;
  if (active_creature == no_active_creature && is_creature_index(viewpoint_creature)) {
    const BattleCreature &v = battle_creatures[viewpoint_creature];
    return v.effects[SPELL_BLINDNESS] != 0 && v.character_index != no_character ? 1 : 0;
  }
  return 0;
}

int viewer_hallucination() {
  int w = -1;
  if (active_creature >= 0 && active_creature < party_body_count) w = active_creature;
  if (active_creature == no_active_creature && is_creature_index(viewpoint_creature) &&
      battle_creatures[viewpoint_creature].character_index != no_character)
    w = viewpoint_creature;
  if (w < 0) return 0;
  const BattleCreature &v = battle_creatures[w];
  if (v.effects[SPELL_HALLUCINATION] == 0 && v.effects[STATUS_HALLUCINATION] == 0) return 0;
  return v.effects[STATUS_HALLUCINATION_KIND] + 1;
}

void forget_kept_sight() {
  kept_sight_valid = 0;
  lamp_count = 0;
  lamps_valid = 0;
}
