// What spells look like: lightning, the hands' bursts, balls exploding,
// healing sparks, protective glows, the impact of darts and bolts, a
// creature appearing, sparks, storms, enchanted weapons, the Inferno, gaze
// rays, the Heatburst and the flash of Apocalypse. None changes the game.
#include <allegro.h>

#include <cmath>
#include <vector>

#include "base/utilities.h"
#include "battle/battle_grid.h"
#include "battle/battle_run_state.h"
#include "battle/battle_view.h"
#include "battle/effect_random.h"
#include "battle/effect_view.h"
#include "battle/particle.h"
#include "battle/spell_damage.h"
#include "battle/target_cursor.h"
#include "bestiary/creature_template.h"
#include "bodies/battle_creatures.h"
#include "spells/spell_table.h"
#include "ui/frame_state.h"
#include "ui/screen_copies.h"

namespace effect_view {
namespace {

// Bright colours of electricity, used by lightning, bolts and sparks.
constexpr int lightning_colours[4] = {215, 112, 114, 116};
// Each colour table holds four palette indices because they are picked with effect_random(4).
// explosion_colours hands them out as bare pointers without a length, so a table of another size
// would break its callers.
constexpr int fire_colours[4] = {224, 231, 55, 39};
constexpr int cold_colours[4] = {137, 119, 215, 113};
constexpr int shock_colours[4] = {215, 71, 144, 119};
constexpr int spore_colours[4] = {96, 100, 104, 108};
constexpr int spore_explosion_kind = 1;

// Draws that a particle's motion needs to be non-zero give up after this
// many tries and keep a fixed one.
constexpr int redraw_bound = 64;

int lightning_colour() { return lightning_colours[effect_random(4)]; }

// The first n particles still living die; how many did.
int kill_first_living(std::vector<char> &alive, int n) {
  // Stops early when fewer than n are left and returns the true count, so callers can subtract it
  // from their living total without going below zero. Going from index 0 still looks scattered,
  // since every particle got random motion at creation.
  int killed = 0;
  for (size_t i = 0; i < alive.size() && killed < n; ++i)
    if (alive[i]) {
      alive[i] = 0;
      ++killed;
    }
  return killed;
}

// Middle of a square in view pixels.
int square_middle_x(int x) { return (x - battle_camera.x) * battle_square_pixels + 16; }
int square_middle_y(int y) { return (y - battle_camera.y) * battle_square_pixels + 16; }

// ---- lightning ----

void animate_lightning(int creature, int tx, int ty, int spell) {
  // All the early returns stand before the clip is set, so no path leaves the back buffer clipped.
  // The target is given in squares, not pixels.
  if (!is_creature_index(creature)) return;
  const BattleCreature &c = battle_creatures[creature];
  if (c.x == tx && c.y == ty) return;
  const double d = distance(c.x * 32.0, c.y * 32.0, tx * 32.0, ty * 32.0);
  // About one segment for every 10 pixels: three squares along a row are 96 pixels, so 9.6
  // truncates to 9 segments.
  const int n = truncate_to_int(d * 0.1);
  if (n < 1) return;
  const bool bolt = spell == SPELL_LIGHTNING_BOLT;
  const int sx = square_middle_x(c.x), sy = square_middle_y(c.y);
  const int ex = square_middle_x(tx), ey = square_middle_y(ty);
  // n segments need n + 1 points, as the drawing loop reads i + 1 up to n. Both ends are set once
  // here and only the points between are shaken, so the lightning stays attached to caster and
  // target.
  std::vector<int> px(n + 1), py(n + 1);
  px[0] = sx, py[0] = sy, px[n] = ex, py[n] = ey;
  take_clean_picture();
  clip_back_buffer(window_rows - 2);
  // A bolt lasts 4 frames of 20 ms, SPELL_LIGHTNING 8 of 20 ms, and other spells 8 of 10 ms.
  const int frames = bolt ? 4 : 8;
  const int frame_ms = spell == SPELL_LIGHTNING || bolt ? 20 : 10;
  for (int frame = 0; frame < frames; ++frame) {
    for (int i = 1; i < n; ++i) {
      // With d = 96, point 1 has f = 0 and point 8 has f = 7 / 9.6, about 0.73. The inner points
      // thus start at the caster, each shifted by -48 to 47 pixels per axis, and the last segment
      // spans the remaining stretch to the target.
      const double f = (i - 1) / (d * 0.1);
      px[i] = truncate_to_int(sx + f * (ex - sx)) + effect_random(96) - 48;
      py[i] = truncate_to_int(sy + f * (ey - sy)) + effect_random(96) - 48;
    }
    restore_all();
    if (can_draw())
      for (int i = 0; i < n; ++i) {
        const int colour = lightning_colour();
        line(back_buffer, px[i], py[i], px[i + 1], py[i + 1], colour);
        if (!bolt)
          for (int k = 0; k < 3; ++k)
            putpixel(back_buffer, px[i] + effect_random(32) - 16, py[i] + effect_random(32) - 16, colour);
        putpixel(back_buffer, ex - 16 + effect_random(32), ey - 16 + effect_random(32), colour);
      }
    show_all();
    wait(frame_ms);
  }
  clip_back_buffer(0);
}

// Unlike animate_lightning, the path is drawn up once, before the frames, with steps of about 30
// pixels and less shaking. Each frame then restores the picture and draws only the next segment,
// so a single piece seems to travel to the target.
void animate_lightning_bolt(int creature, int tx, int ty) {
  if (!is_creature_index(creature)) return;
  const BattleCreature &c = battle_creatures[creature];
  if (c.x == tx && c.y == ty) return;
  const double d = distance(c.x * 32.0, c.y * 32.0, tx * 32.0, ty * 32.0);
  const int n = truncate_to_int(d / 30);
  if (n < 1) return;
  const int sx = square_middle_x(c.x), sy = square_middle_y(c.y);
  const int ex = square_middle_x(tx), ey = square_middle_y(ty);
  std::vector<int> px(n + 1), py(n + 1);
  px[0] = sx, py[0] = sy, px[n] = ex, py[n] = ey;
  for (int i = 1; i < n; ++i) {
    const double f = (i - 1) / (d / 30);
    px[i] = truncate_to_int(sx + f * (ex - sx)) + effect_random(32) - 16;
    py[i] = truncate_to_int(sy + f * (ey - sy)) + effect_random(32) - 16;
  }
  take_clean_picture();
  clip_back_buffer(window_rows - 2);
  for (int i = 0; i < n; ++i) {
    restore_all();
    if (can_draw()) line(back_buffer, px[i], py[i], px[i + 1], py[i + 1], lightning_colour());
    show_box(px[i + 1] - 64, py[i + 1] - 64, 128, 128);
    wait(15);
  }
  clip_back_buffer(0);
}

// ---- the hands ----

void animate_hand_burst(int x, int y, int spell) {
  // Being static, the table can be used inside the lambda without being captured. Its five entries
  // match effect_random(5) there.
  static const int shock_outer[5] = {144, 71, 119, 143, 65};
  take_clean_picture();
  auto outer_colour = [spell] {
    if (spell == SPELL_ICY_HANDS) return 112 + effect_random(7);
    if (spell == SPELL_SHOCKY_HANDS) return shock_outer[effect_random(5)];
    return 224 + effect_random(7);
  };
  auto inner_colour = [spell] {
    if (spell == SPELL_ICY_HANDS) return 112 + effect_random(7);
    if (spell == SPELL_SHOCKY_HANDS) return 144 + effect_random(7);
    return 224 + effect_random(7);
  };
  for (int frame = 0; frame < 10; ++frame) {
    restore_box(x - 40, y - 40, 80, 80);
    if (can_draw()) {
      for (int i = 0; i < 20; ++i) {
        EffectPoint p = effect_point_near(x, y, 20);
        putpixel(back_buffer, p.x, p.y, outer_colour());
      }
      // Twice as many dots in half the spread make a dense core inside the looser outer ring of
      // dots.
      for (int i = 0; i < 40; ++i) {
        EffectPoint p = effect_point_near(x, y, 10);
        putpixel(back_buffer, p.x, p.y, inner_colour());
      }
    }
    show_all();
    wait(30);
  }
  restore_all();
  show_all();
}

// ---- a ball explodes ----

const int *explosion_colours(int kind) {
  // Compares against spell identifiers and the separate spore kind; any other value gets the fire
  // colours, so a new coloured ball needs its own line here.
  if (kind == SPELL_COLD_BALL) return cold_colours;
  if (kind == SPELL_SHOCK_BALL) return shock_colours;
  if (kind == spore_explosion_kind) return spore_colours;
  return fire_colours;
}

// The centre is in view pixels. A spark ends either by passing its own range or by the steady
// culling from frame 71 on, and the loop runs until none is left.
void animate_ball_explosion(int x, int y, int kind) {
  // The culling bounds the length: 1000 sparks at 9 per frame need 112 frames, so the loop ends by
  // frame 182 even if no spark reaches its range.
  constexpr int count = 1000, hidden_frames = 10, dying_from = 71, dying_per_frame = 9;
  const int *colours = explosion_colours(kind);
  std::vector<Particle> sparks(count);
  std::vector<double> range(count);
  std::vector<char> alive(count, 1);
  for (int i = 0; i < count; ++i) {
    Particle &p = sparks[i];
    p.x = x;
    p.y = y;
    p.colour = colours[effect_random(4)];
    p.angle = effect_random(180);
    // Speeds run from 0.20 to 0.99, and one spark in twenty is made 1.4 times faster. Only those
    // that then exceed 1.0 get the long range: 0.72 becomes 1.008 and flies 106 pixels, while 0.71
    // becomes 0.994 and stops at 50 to 61 like the rest.
    p.speed = (effect_random(80) + 20) * 0.01;
    if (effect_random(20) == 5) p.speed *= 1.4;
    range[i] = p.speed > 1.0 ? 106 : 50 + effect_random(12);
  }
  take_clean_picture();
  clip_back_buffer(window_rows - 1);
  int living = count;
  for (int frame = 1; living > 0; ++frame) {
    restore_all();
    // living must equal the number of set alive flags, or the loop would end early or not at all.
    // Both ways of dying therefore clear the flag and lower the count together, and dead sparks
    // are skipped before they can be counted twice.
    if (frame >= dying_from) living -= kill_first_living(alive, dying_per_frame);
    for (int i = 0; i < count; ++i) {
      if (!alive[i]) continue;
      Particle &p = sparks[i];
      p.step();
      if (can_draw()) putpixel(back_buffer, truncate_to_int(p.x), truncate_to_int(p.y), p.colour);
      if (distance(p.x, p.y, x, y) > range[i]) {
        alive[i] = 0;
        --living;
      }
    }
    // The first ten frames move the sparks without showing or waiting, so the explosion is first
    // seen already spread out.
    if (frame > hidden_frames) {
      show_all();
      wait(10);
    }
  }
  clip_back_buffer(0);
}

// ---- healing ----

void animate_healing(int x, int y, int creature, int amount) {
  // An amount of 0 passes: the loop is skipped and only the restored box is shown. A negative
  // amount would spoil the spark count below.
  if (!is_creature_index(creature) || amount < 0) return;
  const PictureCell cell = creature_picture(creature);
  const int size = battle_creatures[creature].size;
  const int margin = size == size_tall || size == size_big ? 32 : 0;
  // Changes the parameter itself, so the shape's position, the sparks and all restored boxes move
  // together to the middle of the wider picture.
  if (size == size_big) x += 16;
  // The creature's shape: far-side sparks pass behind it.
  BITMAP *shape = copy_picture(graphics_sheet, cell.x, cell.y, cell.w, cell.h);
  // View position of the shape's top left corner, used below to turn a spark's position into a
  // pixel of the shape.
  const int left = x - cell.w / 2, top = y - 16 - margin;
  struct Spark {
    double height, radius, angle, turn, rise;
    bool out;
  };
  // Two sparks more than must rise: healing 5 starts 7, and the animation ends once 5 are out,
  // dropping those still on their way.
  const int count = amount + 2;
  std::vector<Spark> sparks(count);
  for (Spark &s : sparks) {
    s.height = 36;
    s.radius = cell.w / 2 + effect_random(cell.w / 4);
    s.angle = 0;
    s.turn = (10 + effect_random(35)) * 0.01;
    // Between 0.4375 and 0.8625 pixels per frame, never zero, which is what makes the loop end.
    // Without a margin the slowest spark climbs from 36 to below -3 in 90 frames, a little over a
    // second.
    s.rise = (35 + effect_random(35)) * 0.0125;
    s.out = false;
  }
  take_clean_picture();
  int risen = 0;
  while (risen < amount) {
    restore_box(x - 50, y - 50, 100, 100);
    for (Spark &s : sparks) {
      if (s.out) continue;
      const int sx = truncate_to_int(x + std::cos(s.angle) * s.radius);
      // The factor 0.2 flattens the circle into an ellipse seen from slightly above. While the
      // sine is positive the spark is higher on the screen, which is the far half of its turn.
      const int sy = truncate_to_int(y - 16 + s.height - std::sin(s.angle) * s.radius * 0.2);
      // The bounds are tested before getpixel because Allegro returns -1 outside a bitmap, which
      // would count as part of the creature and hide the spark. Without a shape all sparks are
      // drawn in front.
      bool behind = s.angle < 3.1415 && shape && sx - left >= 0 && sx - left < cell.w && sy - top >= 0 &&
                    sy - top < cell.h && getpixel(shape, sx - left, sy - top) != 0;
      if (!behind && can_draw()) putpixel(back_buffer, sx, sy, 215);
      s.angle += s.turn;
      // Keeps the angle within one turn, since the far-side test compares it with half a turn.
      if (s.angle > 6.283) s.angle -= 6.283;
      s.height -= s.rise;
      if (s.height < -3 - margin) {
        s.out = true;
        ++risen;
      }
    }
    show_box(x - 50, y - 50, 100, 100);
    wait(12);
  }
  restore_box(x - 50, y - 50, 100, 100);
  show_box(x - 50, y - 50, 100, 100);
  if (shape) destroy_bitmap(shape);
}

void animate_protection_glow(int x, int y, int spell) {
  const int colour = spell == SPELL_MAGIC_ARMOUR ? 152 : 19;
  take_clean_picture();
  // The ring shrinks from 44 to 5 pixels in 40 steps, about 0.6 seconds. The restored box reaches
  // 50 pixels from the centre, enough to wipe the widest ring.
  for (int radius = 44; radius >= 5; --radius) {
    restore_box(x - 50, y - 50, 100, 100);
    if (can_draw()) circle(back_buffer, x, y, radius, colour);
    show_all();
    wait(15);
  }
  restore_box(x - 50, y - 50, 100, 100);
  show_all();
}

// ---- the impact of darts and bolts ----

void animate_missile_spell(int x, int y, int spell) {
  if (!is_dart_or_bolt(spell)) return;
  const bool dart = is_dart(spell);
  const int *colours = spell == SPELL_FIRE_DART || spell == SPELL_FIREBOLT   ? fire_colours
                       : spell == SPELL_COLD_DART || spell == SPELL_COLD_BOLT ? cold_colours
                                                                              : shock_colours;
  struct Drop {
    double x, y, vx, vy;
    int colour;
    bool sparkling, alive;
  };
  std::vector<Drop> drops(dart ? 100 : 150);
  for (Drop &d : drops) {
    d.colour = colours[effect_random(4)];
    // The drops start in the 32 by 32 area right of x and above y, so the point given is its lower
    // left corner in view pixels, not its middle.
    d.x = x + effect_random(32);
    d.y = y - 32 + effect_random(32);
    d.vx = dart ? (effect_random(9) - 4) * 0.1 : (effect_random(11) - 5) * 0.1;
    d.vy = dart ? (-12 - effect_random(4)) * 0.125 : (-14 - effect_random(8)) * 0.125;
    d.sparkling = effect_random(2) == 1;
    d.alive = true;
  }
  take_clean_picture();
  clip_back_buffer(window_rows - 2);
  // The box starts around the first drop and only ever grows. It thus covers everything drawn in
  // earlier frames when it is restored, and the 6 pixels added around each drop leave room for its
  // sparkle.
  int box_left = truncate_to_int(drops[0].x) - 32, box_right = truncate_to_int(drops[0].x) + 32;
  int box_top = truncate_to_int(drops[0].y) - 32, box_bottom = truncate_to_int(drops[0].y) + 32;
  size_t living = drops.size();
  while (living > 0) {
    restore_box(box_left, box_top, box_right - box_left + 1, box_bottom - box_top + 1);
    for (Drop &d : drops) {
      if (!d.alive) continue;
      d.x += 1.9 * d.vx;
      d.y += 1.9 * d.vy;
      // Gravity turns the upward throw round: a dart's drop starting at -1.5 stops rising after 30
      // frames. Every drop therefore falls below y in the end, which is the only way it dies.
      d.vy += 0.05;
      const int px = truncate_to_int(d.x), py = truncate_to_int(d.y);
      if (can_draw()) {
        putpixel(back_buffer, px, py, d.colour);
        if (d.sparkling) {
          const int around[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
          for (const auto &a : around)
            if (effect_random(10) < 4) putpixel(back_buffer, px + a[0], py + a[1], d.colour);
        }
      }
      box_left = std::min(box_left, px - 6);
      box_right = std::max(box_right, px + 6);
      box_top = std::min(box_top, py - 6);
      box_bottom = std::max(box_bottom, py + 6);
      if (d.y > y) {
        d.alive = false;
        --living;
      }
    }
    show_box(box_left, box_top, box_right - box_left + 1, box_bottom - box_top + 1);
    wait(quick_combat == 1 ? 1 : 6);
  }
  clip_back_buffer(0);
}

// ---- a creature appears ----

void animate_materialise(int kind, int x, int y) {
  const CreatureTemplate &t = creature_template(kind);
  BITMAP *shape = copy_picture(graphics_sheet, sheet_pixel_of_half(t.ImageX), sheet_pixel_of_half(t.ImageY), 32, 32);
  if (!shape) return;
  // A silhouette of one colour over the picture's shape.
  BITMAP *glow = create_bitmap_ex(8, 32, 32);
  // Here x and y are squares of the battlefield, converted to view pixels.
  const int wx = (x - battle_camera.x) * battle_square_pixels, wy = (y - battle_camera.y) * battle_square_pixels;
  take_clean_picture();
  clip_back_buffer(window_rows);
  auto draw_in = [&](int colour) {
    if (!glow || !can_draw()) return;
    // Colour 0 is left out by masked_blit in an 8-bit bitmap, so the surroundings of the shape
    // stay visible. All glow colours, 31 down to 13, are non-zero and hide the same pixels each
    // time, so no restoring is needed between steps.
    for (int py = 0; py < 32; ++py)
      for (int px = 0; px < 32; ++px) putpixel(glow, px, py, getpixel(shape, px, py) != 0 ? colour : 0);
    masked_blit(glow, back_buffer, 0, 0, wx, wy, 32, 32);
  };
  draw_in(31);
  show_all();
  for (int colour = 31; colour >= 13; colour -= 2) {
    draw_in(colour);
    show_all();
    wait(quick_combat == 1 ? 1 : 45);
  }
  clip_back_buffer(0);
  if (glow) destroy_bitmap(glow);
  destroy_bitmap(shape);
}

// x and y are battlefield pixels, from which the camera's offset is taken. n sets the length: 40
// gives 5 frames, and anything below 8 draws nothing.
void animate_sparks(int x, int y, int n) {
  constexpr int count = 30;
  struct Spark {
    double x, y;
    int angle;
  };
  Spark sparks[count];
  for (Spark &s : sparks) {
    s.x = x - battle_camera.x * battle_square_pixels + 16;
    s.y = y - battle_camera.y * battle_square_pixels + 16;
    s.angle = effect_random(360);
  }
  take_clean_picture();
  clip_screen(window_rows - 1);
  for (int frame = 0; frame < n / 8; ++frame) {
    restore_all();
    for (Spark &s : sparks) {
      const double ox = s.x, oy = s.y;
      // Each axis draws its own length of 2 to 11, so the path jitters around the spark's
      // direction instead of running straight.
      s.x += (2 + effect_random(10)) * std::cos(static_cast<double>(s.angle));
      s.y += (2 + effect_random(10)) * std::sin(static_cast<double>(s.angle));
      if (can_draw())
        line(back_buffer, truncate_to_int(ox), truncate_to_int(oy), truncate_to_int(s.x), truncate_to_int(s.y),
             lightning_colour());
    }
    show_all();
    wait(20);
  }
  clip_screen(0);
}

void animate_storm(int x, int y, int spell) {
  constexpr int count = 1100, removed_from = 21, removed_per_frame = 60;
  struct Swirl {
    double cx, cy, radius, angle;
    int colour;
    bool bright;
  };
  std::vector<Swirl> swirls(count);
  for (Swirl &s : swirls) {
    // Centres are spread over 128 pixels starting two squares left of and above the target square,
    // so with 32-pixel squares they cover four by four squares.
    s.cx = (x - 2) * battle_square_pixels + effect_random(128) - battle_camera.x * battle_square_pixels;
    s.cy = (y - 2) * battle_square_pixels + effect_random(128) - battle_camera.y * battle_square_pixels;
    s.radius = 10 + effect_random(50);
    s.angle = effect_random(360);
    s.colour = spell == SPELL_ICE_STORM ? 112 + effect_random(7) : 224 + effect_random(5);
    s.bright = effect_random(5) == 4;
  }
  take_clean_picture();
  clip_screen(window_rows - 2);
  // Swirls before this index are gone, which saves a flag for each. From frame 21 it moves on by
  // 60, so 1100 swirls take 19 frames and the last is drawn in frame 39; the minimum keeps it from
  // passing the end.
  size_t first = 0;
  for (int frame = 1; first < swirls.size(); ++frame) {
    if (can_draw()) blit(clean_view_bitmap, back_buffer, 0, 0, 0, 0, window_width, window_rows - 1);
    for (size_t i = first; i < swirls.size(); ++i) {
      Swirl &s = swirls[i];
      s.angle += 0.4;
      const int px = truncate_to_int(s.cx + std::cos(s.angle) * s.radius);
      const int py = truncate_to_int(s.cy + std::sin(s.angle) * s.radius);
      // Tested after the angle has advanced, so the storm keeps turning while drawing is not
      // possible.
      if (!can_draw()) continue;
      putpixel(back_buffer, px, py, s.colour);
      if (s.bright) {
        putpixel(back_buffer, px - 1, py, s.colour + 2);
        putpixel(back_buffer, px + 1, py, s.colour + 2);
        putpixel(back_buffer, px, py - 1, s.colour + 2);
        putpixel(back_buffer, px, py + 1, s.colour + 2);
      }
    }
    show_all();
    wait(15);
    if (frame >= removed_from) first = std::min(swirls.size(), first + removed_per_frame);
  }
  clip_screen(0);
}

// ---- enchanted weapons ----

struct WeaponStrip {
  // Place of the first picture on the graphics sheet; the others follow to its right, 32 pixels
  // apart.
  int x, y, frames, frame_ms;
};

// Takes both spell identifiers and touch damage kinds: 804 and 805 give the shock strip, 802 and
// 803 the ice strip. Whatever is not listed gets the last strip.
WeaponStrip weapon_strip(int kind) {
  if (kind == SPELL_SHOCK_WEAPON || kind == SPELL_BALL_LIGHTNING || kind == damage_shock_touch ||
      kind == damage_shock_touch + 1)
    return {2048, 480, 3, 25};
  if (kind == SPELL_ICE_WEAPON || kind == damage_ice_touch || kind == damage_ice_touch + 1) return {2016, 544, 5, 35};
  return {2016, 512, 5, 35};
}

void animate_enchanted_weapon_hit(int x, int y, int kind) {
  const WeaponStrip strip = weapon_strip(kind);
  int wx = (x - battle_camera.x) * battle_square_pixels, wy = (y - battle_camera.y) * battle_square_pixels;
  int standing = battle_creature_at(x, y, -1);
  // Centres the picture on a creature of size_big; an empty square gives -1 and no shift.
  if (standing != -1 && battle_creatures[standing].size == size_big) wx += 16;
  take_clean_picture();
  clip_back_buffer(window_rows);
  for (int k = 0; k < strip.frames; ++k) {
    if (can_draw()) blit_buffer_rect(wx, wy, battle_square_pixels, battle_square_pixels);
    restore_all();
    if (can_draw() && graphics_sheet)
      masked_blit(graphics_sheet, back_buffer, strip.x + 32 * k, strip.y, wx, wy, battle_square_pixels, battle_square_pixels);
    wait(quick_combat == 1 ? 1 : strip.frame_ms);
  }
  clip_back_buffer(0);
}

// ---- the Inferno ----

enum FlameLook { flame_bright = 0, flame_deep = 1, flame_small = 2, flame_large = 3, flame_big = 4 };

// In the Inferno a particle's colour field holds one of these looks, not a palette index, so it
// must pass through here and not go straight to putpixel.
void draw_flame(int look, int px, int py) {
  switch (look) {
    case flame_bright:
      putpixel(back_buffer, px, py, 224);
      break;
    case flame_deep:
      putpixel(back_buffer, px, py, 231);
      break;
    case flame_small:
    case flame_large: {
      const int core = look == flame_small ? 224 : 228, rim = look == flame_small ? 227 : 231;
      putpixel(back_buffer, px, py, core);
      putpixel(back_buffer, px - 1, py, rim);
      putpixel(back_buffer, px + 1, py, rim);
      putpixel(back_buffer, px, py - 1, rim);
      putpixel(back_buffer, px, py + 1, rim);
      break;
    }
    default:
      // The 29 by 26 picture is shifted by 14 and 13 to centre it on the particle.
      if (graphics_sheet) masked_blit(graphics_sheet, back_buffer, 2019, 513, px - 14, py - 13, 29, 26);
  }
}

void animate_inferno(int x, int y, int spell) {
  // As in the ball explosion, culling bounds the length: 2000 flames at 9 per frame take 223
  // frames from frame 51, so frame 273 is the latest. Flames leaving the window die sooner.
  constexpr int count = 2000, dying_from = 51, dying_per_frame = 9, turning_per_frame = 3;
  std::vector<Particle> flames(count);
  std::vector<char> alive(count, 1);
  for (Particle &p : flames) {
    p.x = x;
    p.y = y;
    p.angle = effect_random(180);
    p.speed = (120 + effect_random(180)) / 45.0;
    p.colour = spell == SPELL_INFERNO ? effect_random(5) : flame_bright;
  }
  take_clean_picture();
  clip_back_buffer(window_rows - 1);
  int living = count;
  for (int frame = 1; living > 0; ++frame) {
    restore_all();
    // Turns the first three living big flames into one of the looks 0 to 3. None becomes big
    // again, so the large pictures thin out as the fire spreads.
    for (int i = 0, turned = 0; i < count && turned < turning_per_frame; ++i)
      if (alive[i] && flames[i].colour == flame_big) {
        flames[i].colour = effect_random(4);
        ++turned;
      }
    if (frame >= dying_from) living -= kill_first_living(alive, dying_per_frame);
    for (int i = 0; i < count; ++i) {
      if (!alive[i]) continue;
      Particle &p = flames[i];
      p.step();
      const int px = truncate_to_int(p.x), py = truncate_to_int(p.y);
      if (px < 0 || px > window_width - 1 || py < 0 || py > window_rows - 1) {
        alive[i] = 0;
        --living;
        continue;
      }
      if (can_draw()) draw_flame(p.colour, px, py);
    }
    show_all();
    wait(15);
  }
  clip_back_buffer(0);
}

// ---- gazes and rays ----

void animate_gaze_ray(int sx, int sy, int tx, int ty, int mode) {
  static const int spell_colours[5] = {55, 71, 96, 119, 183};
  static const int gaze_colours[5] = {71, 72, 73, 74, 15};
  const int left = (sx - battle_camera.x) * battle_square_pixels, top = (sy - battle_camera.y) * battle_square_pixels;
  const int target_left = (tx - battle_camera.x) * battle_square_pixels, target_top = (ty - battle_camera.y) * battle_square_pixels;
  take_clean_picture();
  clip_screen(window_rows - 1);
  auto ray_from = [&](int fx, int fy, int colour) {
    if (can_draw())
      line(back_buffer, fx, fy, target_left + effect_random(32), target_top + effect_random(32), colour);
  };
  for (int frame = 0; frame < 20; ++frame) {
    restore_all();
    const int colour = mode == 0 ? spell_colours[effect_random(5)] : gaze_colours[effect_random(5)];
    if (mode == 0) {
      ray_from(left + 16, top + 16, colour);
      // Two even chances of another ray, so a frame shows one to three.
      for (int k = 0; k < 2; ++k)
        if (effect_random(2) == 0) ray_from(left + 16, top + 16, colour);
    } else if (mode == 1) {
      ray_from(left + 3, top + 4, colour);
      ray_from(left + 9, top + 5, colour);
    } else {
      // These points mirror those of mode 1 across a picture 64 pixels wide: 3 and 60, like 9 and
      // 54, add up to 63.
      ray_from(left + 54, top + 5, colour);
      ray_from(left + 60, top + 4, colour);
    }
    show_all();
    wait_unless_quick(20);
  }
  clip_screen(0);
}

// ---- Heatburst ----

void animate_heatburst(int creature) {
  if (!is_creature_index(creature)) return;
  constexpr int count = 800;
  const int left = (battle_creatures[creature].x - battle_camera.x) * battle_square_pixels;
  const int top = (battle_creatures[creature].y - battle_camera.y) * battle_square_pixels;
  struct Spark {
    double x, y, vx, vy;
    int colour;
    bool alive;
  };
  std::vector<Spark> sparks(count);
  for (int i = 0; i < count; ++i) {
    Spark &s = sparks[i];
    s.x = left + 13 + effect_random(6);
    s.y = top + 13 + effect_random(6);
    s.colour = fire_colours[effect_random(4)];
    int vx = 0, vy = 0;
    for (int tries = 0;; ++tries) {
      vx = effect_random(40) - 20;
      vy = effect_random(40) - 20;
      // At least one axis must reach 9, and neither may be 0. At 9 / 30 * 1.2 = 0.36 pixels per
      // frame even the slowest spark crosses the 51 pixels to the edge in about 142 frames, so the
      // loop below ends.
      const bool slow = std::abs(vx) < 9 && std::abs(vy) < 9;
      if (!slow && vx != 0 && vy != 0) break;
      if (tries == redraw_bound) {
        // The fixed speeds satisfy the same test, and the index spreads them over the four
        // diagonals: i = 0 to 3 give (-12, 12), (12, 12), (-12, -12) and (12, -12).
        vx = i % 2 ? 12 : -12;
        vy = i % 4 < 2 ? 12 : -12;
        break;
      }
    }
    s.vx = vx / 30.0;
    s.vy = vy / 30.0;
    s.alive = true;
  }
  take_clean_picture();
  clip_back_buffer(window_rows);
  int living = count;
  while (living > 0) {
    restore_all();
    for (Spark &s : sparks) {
      if (!s.alive) continue;
      s.x += 1.2 * s.vx;
      s.y += 1.2 * s.vy;
      // Sparks live within one 32-pixel square around the creature's own, an area of three by
      // three squares.
      if (s.x < left - 32 || s.x > left + 64 || s.y < top - 32 || s.y > top + 64) {
        s.alive = false;
        --living;
        continue;
      }
      if (can_draw()) putpixel(back_buffer, truncate_to_int(s.x), truncate_to_int(s.y), s.colour);
    }
    show_all();
    wait(10);
  }
  clip_back_buffer(0);
}

// ---- the flash of Apocalypse ----

void flash_screen(int colour) {
  if (!can_draw()) return;
  grab_screen();
  // Fills the shown screen directly and leaves the back buffer alone, which is why end_flash can
  // bring the picture back with show_all. The colour stays until something is shown again, so
  // callers must follow with end_flash.
  BITMAP *s = shown_screen();
  acquire_bitmap(s);
  rectfill(s, 0, 0, window_width - 1, screen_rows - 1, colour);
  release_bitmap(s);
}

void end_flash() { show_all(); }

}  // namespace

// The only way to reach the functions above, which are local to this file. Mind the units when
// calling through the view: storms, materialising, weapon hits, gaze rays and lightning targets
// take squares, sparks take battlefield pixels, and the other positions are view pixels.
void fill_spell_effect_view(BattleView &view) {
  view.animate_lightning = animate_lightning;
  view.animate_lightning_bolt = animate_lightning_bolt;
  view.animate_hand_burst = animate_hand_burst;
  view.animate_ball_explosion = animate_ball_explosion;
  view.animate_healing = animate_healing;
  view.animate_protection_glow = animate_protection_glow;
  view.animate_missile_spell = animate_missile_spell;
  view.animate_materialise = animate_materialise;
  view.animate_sparks = animate_sparks;
  view.animate_storm = animate_storm;
  view.animate_enchanted_weapon_hit = animate_enchanted_weapon_hit;
  view.animate_inferno = animate_inferno;
  view.animate_gaze_ray = animate_gaze_ray;
  view.animate_heatburst = animate_heatburst;
  view.flash_screen = flash_screen;
  view.end_flash = end_flash;
}

}  // namespace effect_view
