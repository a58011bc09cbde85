// Things flying over the battlefield: arrows, bolts and thrown weapons, the
// invisible test flights, the ice fragments of a Blizzard burst and the
// breath of two monsters. Here is where each goes, what stops it and what
// it leaves or hurts; the view draws the steps.
#include "battle/missile_flight.h"

#include "base/game.h"
#include "base/utilities.h"
#include "battle/battle_grid.h"
#include "battle/battle_pacing.h"
#include "battle/battle_run_state.h"
#include "battle/battle_screen.h"
#include "battle/battle_view.h"
#include "battle/battlefield_objects.h"
#include "battle/flight_path.h"
#include "battle/sight_light.h"
#include "battle/spell_damage.h"
#include "battle/target_cursor.h"
#include "bestiary/creature_template.h"
#include "bodies/battle_creatures.h"
#include "characters/character.h"
#include "items/ground_items.h"
#include "items/item_operations.h"
#include "map_turn/level_npcs.h"
#include "spells/spell_table.h"
#include "ui/sound_ids.h"

#include <vector>

void init_unset_point(TrailPoint &point) {
  point.x = -1.0;
  point.y = -1.0;
}

int pixel_square(double pixel) { return truncate_to_int(pixel) / battle_square_pixels; }

int flight_stops_on(int x, int y) { return !on_battlefield(x, y) || tile_stops_missiles(x, y); }

int has_object(int x, int y, int type) { return find_battlefield_object(x, y, type) != -1; }

int head_near_view_edge(double head_x, double head_y) {
  double vx = head_x - battle_camera.x * battle_square_pixels;
  double vy = head_y - battle_camera.y * battle_square_pixels;
  return vy > flight_edge_bottom || vy < flight_edge_margin || vx < flight_edge_margin || vx > flight_edge_right;
}

namespace {

constexpr double missile_step_pixels = 5.0;
constexpr int trail_length = 5;
constexpr int light_test_exempt_kind = kind_ball_lightning;
// No flight of these steps is longer than the field's diagonal; the bound
// only guards against a caller's corners that never meet.
constexpr int flight_step_bound = 4096;

// The hand the throw command chose, of the thrower's record.
Item *thrown_weapon() {
  if (active_creature < 0 || active_creature >= party_body_count) return nullptr;
  return characters[active_creature].hand_slot(thrown_item_slot);
}

// A square darkness ends a line-of-fire test on: an enemy's aim fails in
// its own dark, a party member's in quick combat in the party's.
int dark_for_line_test(int x, int y) {
  if (!is_creature_index(active_creature)) return 0;
  const BattleCreature &a = battle_creatures[active_creature];
  if (a.side != side_party) return a.template_ != light_test_exempt_kind && light_at(enemy_light_map, x, y) == 0;
  return quick_combat == 1 && light_at(battle_light_map, x, y) == 0;
}

int fly(double x1, double y1, double x2, double y2, int kind, bool way_back);

// A thrown weapon stopped on its way: it lies on the square before the one
// that stopped it (the thrower's own when that was the first square), or a
// returning one flies back once and stays in the hand.
void land_stopped_throw(Square previous, bool way_back) {
  if (way_back) return;
  if (!is_creature_index(active_creature)) return;
  const BattleCreature &thrower = battle_creatures[active_creature];
  if (returning_throw == 1) {
    if (previous.x < 0) return;  // stopped before it left the thrower's square
    draw_battle_screen();
    fly(previous.x * battle_square_pixels, previous.y * battle_square_pixels, thrower.x * battle_square_pixels,
        thrower.y * battle_square_pixels, flight_thrown_weapon, true);
    return;
  }
  Item *weapon = thrown_weapon();
  if (!weapon || is_empty_item(*weapon)) return;
  Square at = previous.x < 0 ? Square{thrower.x, thrower.y} : previous;
  drop_item_on_ground(*weapon, at.x, at.y);
  clear_item(*weapon);
}

int fly(double x1, double y1, double x2, double y2, int kind, bool way_back) {
  if (x1 == x2 && y1 == y2) return 0;
  const bool drawn = kind == flight_missile || kind == flight_thrown_weapon;
  TrailPoint trail[trail_length];
  for (TrailPoint &p : trail) init_unset_point(p);
  double head_x = x1 + 16, head_y = y1 + 16;
  Square last = no_square, previous = no_square;
  double d = distance(x1, y1, x2, y2);
  double step_x = d == 0 ? 0 : (x2 - x1) / d * missile_step_pixels;
  double step_y = d == 0 ? 0 : (y2 - y1) / d * missile_step_pixels;
  for (TrailPoint &p : trail) p = {head_x, head_y};
  if (drawn) battle_view.begin_flight(battle_view_rows);
  bool camera_moved = false, stopped = false, arrived = false;
  for (int steps = 0; !stopped && !arrived; ++steps) {
    head_x += step_x;
    head_y += step_y;
    Square now = {pixel_square(head_x), pixel_square(head_y)};
    if (drawn) {
      if (!camera_moved && head_near_view_edge(head_x, head_y)) {
        camera_moved = true;
        centre_battle_camera(truncate_to_int(x2) / battle_square_pixels, truncate_to_int(y2) / battle_square_pixels);
        draw_battle_screen();
        battle_view.renew_flight_picture();
      }
      battle_view.draw_missile_step(head_x, head_y, trail[trail_length - 2].x, trail[trail_length - 2].y);
      for (int i = 0; i + 1 < trail_length; ++i) trail[i] = trail[i + 1];
      trail[trail_length - 1] = {head_x, head_y};
    }
    arrived = x2 < head_x && head_x < x2 + 32 && y2 < head_y && head_y < y2 + 32;
    if (flight_stops_on(now.x, now.y)) stopped = true;
    if (now.x != last.x || now.y != last.y) {
      previous = last;
      last = now;
      if (has_object(now.x, now.y, object_wall)) stopped = true;
      if (kind == flight_line_test && dark_for_line_test(now.x, now.y)) stopped = true;
    }
    if (steps >= flight_step_bound) arrived = true;
  }
  if (stopped) {
    if (kind == flight_thrown_weapon) land_stopped_throw(previous, way_back);
    if (kind == flight_path_probe) {
      path_stop_x = last.x;
      path_stop_y = last.y;
    }
  }
  if (drawn) {
    battle_view.end_flight();
    draw_battle_screen();
  }
  return stopped ? -1 : 0;
}

}  // namespace

int animate_missile(double x1, double y1, double x2, double y2, int kind) {
  // A thrown weapon flying to the thrower's own square is on its way back:
  // stopped, it ends there and stays in the hand, and never flies again.
  bool way_back = false;
  if (kind == flight_thrown_weapon && is_creature_index(active_creature)) {
    const BattleCreature &thrower = battle_creatures[active_creature];
    way_back = pixel_square(x2) == thrower.x && pixel_square(y2) == thrower.y;
  }
  return fly(x1, y1, x2, y2, kind, way_back);
}

void animate_shrapnel(int x, int y) {
  const int count = 40 + random(5);
  std::vector<ShrapnelFragment> fragments(count);
  const double centre_x = x * battle_square_pixels + 16, centre_y = y * battle_square_pixels + 16;
  for (ShrapnelFragment &f : fragments) {
    f.x = centre_x;
    f.y = centre_y;
    f.square_x = x;
    f.square_y = y;
    CellPoint target = random_point_near(x, y, 4);
    f.target_x = target.x;
    f.target_y = target.y;
    f.done = 0;
    double d = distance(x * 32.0, y * 32.0, target.x * 32.0, target.y * 32.0);
    f.vx = d == 0 ? 0 : (target.x - x) * 32 / d * 4;
    f.vy = d == 0 ? 0 : (target.y - y) * 32 / d * 4;
  }
  battle_view.begin_shrapnel(x, y);
  // A fragment moves 4 pixels a frame and flies at most 4 squares.
  for (int frame = 0; frame < flight_step_bound; ++frame) {
    battle_view.draw_shrapnel_step(fragments.data(), count);
    bool flying = false;
    for (ShrapnelFragment &f : fragments) {
      if (f.done) continue;
      // The square is the one it was in before this move.
      int sx = pixel_square(f.x), sy = pixel_square(f.y);
      f.x += f.vx;
      f.y += f.vy;
      if (sx != f.square_x || sy != f.square_y) {
        f.square_x = sx;
        f.square_y = sy;
        // Off the field a fragment is spent: it reads no square there and hurts nobody.
        if (!on_battlefield(sx, sy)) {
          f.done = 1;
          continue;
        }
        if (tile_stops_missiles(sx, sy)) f.done = 1;
      }
      const double tx = f.target_x * 32.0, ty = f.target_y * 32.0;
      if (tx - 1 < f.x && f.x < tx + 33 && ty - 1 < f.y && f.y < ty + 33) {
        f.done = 1;
        int hit = battle_creature_at(f.target_x, f.target_y, -1);
        if (hit != -1) {
          game.play_sound(sound_hit);
          inflict_spell_damage(SPELL_BLIZZARD, hit);
        }
      }
      if (!f.done) flying = true;
    }
    if (!flying) break;
  }
  battle_view.end_shrapnel();
  draw_battle_screen();
  pause_message();
}

void animate_projectile(int sx, int sy, int tx, int ty, int kind) {
  double x = sx * 32.0 + 16, y = sy * 32.0 + 16;
  if (kind == breath_green_dragon) {
    x = (sx + 1) * 32.0;
    y = sy * 32.0;
  }
  const double target_x = tx * 32.0 + 16, target_y = ty * 32.0 + 16;
  double d = distance(x, y, target_x, target_y);
  double step_x = d == 0 ? 0 : (target_x - x) / d * 4;
  double step_y = d == 0 ? 0 : (target_y - y) / d * 4;
  Square last = {0, 0};
  battle_view.begin_flight(battle_screen_rows);
  for (int frame = 0; frame < flight_step_bound; ++frame) {
    x += step_x;
    y += step_y;
    Square now = {pixel_square(x), pixel_square(y)};
    battle_view.draw_breath_step(kind, x, y);
    bool stopped = flight_stops_on(now.x, now.y);
    if (on_battlefield(now.x, now.y) && (now.x != last.x || now.y != last.y)) {
      last = now;
      int hit = battle_creature_at(now.x, now.y, -1);
      if (hit != -1 && hit != active_creature) {
        inflict_spell_damage(kind, hit);
        // Takes the screen the damage may have redrawn, speckles and all.
        battle_view.begin_flight(battle_screen_rows);
      }
      if (has_object(now.x, now.y, SPELL_IMPRISON)) break;
      if (has_object(now.x, now.y, object_wall) || has_object(now.x, now.y, object_statue) ||
          has_object(now.x, now.y, object_unused_6))
        stopped = true;
    }
    if (stopped) break;
    if (target_x - 3 < x && x < target_x + 3 && target_y - 3 < y && y < target_y + 3) return;
  }
  draw_battle_screen();
}
