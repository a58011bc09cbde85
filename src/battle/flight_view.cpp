// The frames of every flight over the battlefield (arrows, thrown weapons,
// magic missiles, the Blizzard burst, breath, the Flame Wave's front), the
// sparks of explosions, and the steps all effect animations share.
#include <allegro.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/utilities.h"
#include "battle/battle_process.h"
#include "battle/battle_run_state.h"
#include "battle/battle_view.h"
#include "battle/effect_random.h"
#include "battle/effect_view.h"
#include "battle/particle.h"
#include "battle/target_cursor.h"
#include "bodies/battle_creatures.h"
#include "characters/character.h"
#include "items/item_properties.h"
#include "platform/device.h"
#include "spells/spell_table.h"
#include "ui/frame_state.h"
#include "ui/media_access.h"
#include "ui/media_entries.h"
#include "ui/screen_copies.h"

Particle::Particle() : speed(0), angle(0), colour(0), y(0), x(0) {}
Particle::~Particle() {}

// The angle goes to cos and sin as radians and speed is the distance in background pixels covered
// by one call. Positions stay fractional between calls, so slow sparks still drift.
void Particle::step() {
  x += std::cos(static_cast<double>(angle)) * speed;
  y += std::sin(static_cast<double>(angle)) * speed;
}

namespace effect_view {

BITMAP *shown_screen() { return platform::screen_bitmap(); }

// Guards the drawing in the flights. When a bitmap is missing the step functions still run through
// to their waits, so a flight keeps its course without pictures.
bool can_draw() { return back_buffer && clean_view_bitmap && shown_screen(); }

void take_clean_picture() {
  if (!can_draw()) return;
  grab_screen();
  blit(back_buffer, clean_view_bitmap, 0, 0, 0, 0, window_width, screen_rows);
}

// Changes the back buffer alone. The screen keeps the old frame until a show function, or a direct
// copy, brings the repaired area across.
void restore_all() {
  if (can_draw()) blit(clean_view_bitmap, back_buffer, 0, 0, 0, 0, window_width, screen_rows);
}

void restore_box(int x, int y, int w, int h) {
  if (can_draw()) blit(clean_view_bitmap, back_buffer, x, y, x, y, w, h);
}

void show_all() {
  if (can_draw())
    platform::present_changed(back_buffer, 0, 0, 0, 0, window_width, screen_rows, battle_square_pixels,
                              battle_square_pixels);
}

void show_box(int x, int y, int w, int h) {
  if (can_draw()) platform::present_changed(back_buffer, x, y, x, y, w, h, w, h);
}

namespace {
void clip_rows(BITMAP *b, int rows) {
  if (!b) return;
  // The far corner of an Allegro clip rectangle is inclusive, hence the - 1: 384 rows give 0 to
  // 383. Zero or negative rows mean the whole height of the screen.
  set_clip_rect(b, 0, 0, window_width - 1, (rows > 0 ? rows : screen_rows) - 1);
}
}  // namespace

void clip_back_buffer(int rows) { clip_rows(back_buffer, rows); }
void clip_screen(int rows) { clip_rows(shown_screen(), rows); }

void wait(int ms) { platform::rest_ms(ms); }

// The missile steps pause through here and so run at full speed in quick combat. The shrapnel,
// breath and Flame Wave steps call wait directly and keep their pauses.
void wait_unless_quick(int ms) {
  if (quick_combat != 1) wait(ms);
}

// The camera counts whole squares, so it is turned into pixels before it is taken off. With
// squares of 32 pixels and the camera at column 2, background 100.7 becomes 100, then 36 in the
// view. Results may be negative or beyond the view.
int view_x(double background_x) { return truncate_to_int(background_x) - battle_camera.x * battle_square_pixels; }
int view_y(double background_y) { return truncate_to_int(background_y) - battle_camera.y * battle_square_pixels; }

namespace {
int picture_width_of(int size) { return size == size_big || size == size_wide ? 64 : 32; }
int picture_height_of(int size) { return size == size_tall || size == size_big ? 64 : 32; }

PictureCell cell_of(int creature, bool whole) {
  if (!is_creature_index(creature)) return {0, 0, 0, 0};
  const BattleCreature &c = battle_creatures[creature];
  // Without whole, the creature is treated as normal size, so a big one yields only the first 32
  // by 32 cell of its picture and a party member yields the portrait whatever size the battle
  // record holds.
  int size = whole ? c.size : static_cast<int>(size_normal);
  // Party bodies show their portrait only at normal size. At another size they fall through to the
  // sprite cell of the battle record, like other creatures.
  if (creature < party_body_count && size == size_normal)
    return {sheet_pixel_of_half(characters[creature].portrait_x), sheet_pixel_of_half(characters[creature].portrait_y),
            32, 32};
  return {sheet_pixel_of_half(c.sprite_cell_x), sheet_pixel_of_half(c.sprite_cell_y), picture_width_of(size),
          picture_height_of(size)};
}
}  // namespace

PictureCell creature_picture(int creature) { return cell_of(creature, true); }
PictureCell creature_square_picture(int creature) { return cell_of(creature, false); }

BITMAP *copy_picture(BITMAP *sheet, int x, int y, int w, int h) {
  // The caller owns the bitmap and must destroy it. It is cleared to 0, the transparent colour of
  // an 8-bit bitmap, so a missing sheet gives an invisible picture rather than random memory.
  BITMAP *b = create_bitmap_ex(8, w, h);
  if (!b) return nullptr;
  clear_to_color(b, 0);
  if (sheet) blit(sheet, b, x, y, 0, 0, w, h);
  return b;
}

}  // namespace effect_view

namespace {

using namespace effect_view;

// Palette colours of the flights.
constexpr int arrow_streak_colour = 241, arrow_head_colour = 86;
constexpr int shrapnel_first_colour = 112, shrapnel_colours = 10;
constexpr int breath_first_colour = 224, breath_colours = 7;

// Sheet pictures of the flights.
constexpr int ice_x = 1844, ice_y = 212, ice_w = 10, ice_h = 8;
constexpr int spore_x = 1641, spore_y = 42, spore_side = 13;
constexpr int flame_x = 832, flame_y = 192;

constexpr int shrapnel_particles = 200;
constexpr int shrapnel_frame_ms = 15;
constexpr int flame_wave_wait_ms = 40;

// The picture a magic missile carries (an item's icon, the ice), made at
// its first step and kept until the flight ends.
constexpr auto &missile_work_picture = battle_process.missile_work_picture;
// The thrown head's turn, 1/256 of a full turn.
constexpr auto &thrown_head_turn = battle_process.thrown_head_turn;
constexpr auto &shrapnel_sparks = battle_process.shrapnel_sparks;
// The view rectangle of the last streak, there to be erased by the next step. A width of 0 means
// that no streak has been drawn on the present clean picture.
constexpr auto &streak_box = battle_process.streak_box;

void release_missile_picture() {
  if (missile_work_picture) destroy_bitmap(missile_work_picture);
  // The null lets missile_picture build a fresh picture for the next flight, and makes a second
  // release do nothing.
  missile_work_picture = nullptr;
}

// Must run before the first step of a flight. An old missile picture goes first, since
// missile_picture would otherwise hand it to the new flight. The clip comes last, after the clean
// picture has been taken at full height, and then limits what the steps draw.
void begin_flight(int clip_rows) {
  release_missile_picture();
  thrown_head_turn = 0;
  take_clean_picture();
  streak_box = {};
  clip_back_buffer(clip_rows);
}

// Takes a new clean picture in mid-flight, for a view that has changed under the missile. The
// missile's own picture and the head's turn are kept, so the flight goes on unbroken.
void renew_flight_picture() {
  if (!can_draw()) return;
  int top, left, bottom, right;
  get_clip_rect(back_buffer, &left, &top, &right, &bottom);
  // The clip is lifted so that the clean picture covers the full height, and the caller's clip,
  // read just before, is put back at the end.
  clip_back_buffer(0);
  take_clean_picture();
  // The old box belongs to the picture just replaced. Emptying it makes the next step restore
  // everything instead of a stale rectangle.
  streak_box = {};
  set_clip_rect(back_buffer, left, top, right, bottom);
}

// Closes what begin_flight opened: with the clip back at full height, later drawing can reach the
// rows under the battle view again.
void end_flight() {
  clip_back_buffer(0);
  release_missile_picture();
  streak_box = {};
}

void draw_missile_step(double head_x, double head_y, double tail_x, double tail_y) {
  // The last step's streak erased by its own box; without one, everything
  // the flight's clean picture holds.
  if (streak_box.w > 0) restore_box(streak_box.x, streak_box.y, streak_box.w, streak_box.h);
  else restore_all();
  if (can_draw()) {
    const int hx = view_x(head_x), hy = view_y(head_y), tx = view_x(tail_x), ty = view_y(tail_y);
    line(back_buffer, hx, hy, tx, ty, arrow_streak_colour);
    putpixel(back_buffer, hx, hy, arrow_head_colour);
    // Both ends of the line are drawn, so each side needs + 1. A head at (100, 50) with its tail
    // at (90, 56) gives the box x 90, y 50, 11 wide and 7 high.
    streak_box = {std::min(hx, tx), std::min(hy, ty), std::abs(hx - tx) + 1, std::abs(hy - ty) + 1};
    // Only the 64 by 64 square round the tail is shown. A streak must end within about 32 pixels
    // of its tail, or its head stays off the screen.
    show_box(tx - 32, ty - 32, 64, 64);
  }
  wait_unless_quick(missile_step_delay);
}

// ---- magic missiles ----

struct MissileLook {
  // A ball_w of 0 marks a dart or bolt, drawn from single pixels with the two colours. Any other
  // width marks a ball, drawn from the sheet, whose colours are unused.
  int kind;
  int head_colour, arm_colour;  // darts and bolts
  int ball_x, ball_y, ball_w, ball_h, ball_dx, ball_dy;  // balls: the head picture and its place
  int trail_row;                // balls: the row of the three trail pictures
};

const MissileLook missile_looks[] = {
    {SPELL_FIRE_DART, 55, 32, 0, 0, 0, 0, 0, 0, 0},
    {SPELL_FIREBOLT, 55, 32, 0, 0, 0, 0, 0, 0, 0},
    {SPELL_COLD_DART, 215, 113, 0, 0, 0, 0, 0, 0, 0},
    {SPELL_COLD_BOLT, 215, 113, 0, 0, 0, 0, 0, 0, 0},
    {SPELL_SHOCK_DART, 177, 121, 0, 0, 0, 0, 0, 0, 0},
    {SPELL_SHOCK_BOLT, 177, 121, 0, 0, 0, 0, 0, 0, 0},
    {SPELL_FIREBALL, 0, 0, 1936, 785, 16, 15, -8, -7, 784},
    {SPELL_COLD_BALL, 0, 0, 1937, 801, 15, 15, -7, -7, 800},
    {SPELL_ANGLED_COLD_BALL, 0, 0, 1937, 801, 15, 15, -7, -7, 800},
    {SPELL_SHOCK_BALL, 0, 0, 1937, 769, 15, 15, -7, -7, 768},
};

const MissileLook *look_of(int kind) {
  for (const MissileLook &look : missile_looks)
    if (look.kind == kind) return &look;
  // Null is a normal answer: thrown things and the Blizzard have no row, and the drawing functions
  // handle them by kind.
  return nullptr;
}

// The trail pictures of a ball, newest to oldest, on points 4, 2 and 0.
constexpr int ball_trail_columns[3] = {1920, 1904, 1888};
// The pixel trail of darts, bolts and the ice missile, points 0 to 4.
constexpr int pixel_trail_colours[5] = {224, 226, 228, 230, 215};

BITMAP *missile_picture(int kind) {
  // The kept picture is returned without looking at kind, so it must be released between flights.
  // It also keeps the icon the same if the backpack slot changes after the first step.
  if (missile_work_picture) return missile_work_picture;
  if (kind == thrown_backpack_item) {
    // Without a party member as thrower and a valid slot, the cell stays at (0, 0) and the picture
    // is copied from the top left corner of the sheet.
    IconCell icon = {0, 0};
    if (active_creature >= 0 && active_creature < party_body_count && thrown_item_slot >= 0 &&
        thrown_item_slot < backpack_size)
      icon = item_record_icon(characters[active_creature].backpack[thrown_item_slot]);
    missile_work_picture = copy_picture(graphics_sheet, icon.x, icon.y, 32, 32);
  } else if (kind == SPELL_BLIZZARD) {
    missile_work_picture = create_bitmap_ex(8, 32, 32);
    if (missile_work_picture) {
      clear_to_color(missile_work_picture, 0);
      if (graphics_sheet) blit(graphics_sheet, missile_work_picture, ice_x, ice_y, 0, 0, ice_w, ice_h);
    }
  }
  return missile_work_picture;
}

void draw_missile_head(const SpellMissileFrame &f, int hx, int hy) {
  const MissileLook *look = look_of(f.kind);
  if (look && look->ball_w == 0) {
    // Five pixels make a small cross, the head colour in the middle and the arm colour on its four
    // sides.
    putpixel(back_buffer, hx, hy, look->head_colour);
    putpixel(back_buffer, hx - 1, hy, look->arm_colour);
    putpixel(back_buffer, hx + 1, hy, look->arm_colour);
    putpixel(back_buffer, hx, hy - 1, look->arm_colour);
    putpixel(back_buffer, hx, hy + 1, look->arm_colour);
  } else if (look && graphics_sheet) {
    // The offsets centre the ball on the head's point: a 15 pixel picture placed at -7 covers hx -
    // 7 to hx + 7.
    masked_blit(graphics_sheet, back_buffer, look->ball_x, look->ball_y, hx + look->ball_dx, hy + look->ball_dy,
                look->ball_w, look->ball_h);
  } else if (f.kind == thrown_head) {
    if (BITMAP *head = media_bitmap(media_head)) rotate_sprite(back_buffer, head, hx - 8, hy - 12, itofix(thrown_head_turn));
  } else if (f.kind == thrown_backpack_item) {
    if (BITMAP *icon = missile_picture(f.kind)) draw_sprite(back_buffer, icon, hx - 8, hy - 8);
  } else if (f.kind == thrown_boulder || f.kind == SPELL_BOULDER) {
    if (BITMAP *boulder = media_bitmap(media_boulder)) draw_sprite(back_buffer, boulder, hx - 4, hy - 4);
  } else if (f.kind == SPELL_BLIZZARD) {
    if (BITMAP *ice = missile_picture(f.kind)) draw_sprite(back_buffer, ice, hx - 4, hy - 4);
  } else if (f.kind == thrown_spore && graphics_sheet) {
    masked_blit(graphics_sheet, back_buffer, spore_x, spore_y, hx - 6, hy - 6, spore_side, spore_side);
  }
}

void draw_missile_trail(const SpellMissileFrame &f) {
  const MissileLook *look = look_of(f.kind);
  const bool ball = look && look->ball_w != 0;
  const bool pixels = (look && !ball) || f.kind == SPELL_BLIZZARD;
  for (int i = 0; i < 5; ++i) {
    const TrailPoint &p = f.trail[i];
    // A point with both coordinates at -1 has not been filled yet, as happens in the first steps
    // of a flight.
    if (p.x == -1.0 && p.y == -1.0) continue;
    int px = view_x(p.x), py = view_y(p.y);
    if (ball && i % 2 == 0 && graphics_sheet) {
      // Point 4 gives index 0 and column 1920, point 2 gives 1904 and point 0 gives 1888. Points 1
      // and 3 draw nothing for a ball, because its larger pictures would crowd each other.
      int column = ball_trail_columns[(4 - i) / 2];
      masked_blit(graphics_sheet, back_buffer, column, look->trail_row, px - 8, py - 8, 16, 16);
    } else if (pixels) {
      putpixel(back_buffer, px, py, pixel_trail_colours[i]);
    }
  }
}

int missile_wait_ms(int kind) {
  if (kind == thrown_head) return 18;
  if (kind == thrown_backpack_item) return 4;
  if (kind == thrown_boulder || kind == thrown_spore) return 10;
  return effect_frame_delay;
}

void draw_spell_missile_step(const SpellMissileFrame &f) {
  // The turn is rolled before the drawing guard, so the random stream advances the same with or
  // without bitmaps. A turn of 10 in 256 is about 14 degrees.
  if (f.kind == thrown_head && effect_random(5) == 0) thrown_head_turn += 10;
  if (can_draw()) {
    // The box the last frame drew in, round the head before this step.
    const TrailPoint &before = f.trail[4].x == -1.0 && f.trail[4].y == -1.0 ? f.trail[5] : f.trail[4];
    // Point 4 is the head's place one step back. While it is unfilled, point 5 serves as the
    // centre of the box instead.
    restore_box(view_x(before.x) - 120, view_y(before.y) - 120, 240, 240);
    int hx = view_x(f.head_x), hy = view_y(f.head_y);
    // A head outside the rows of the view draws neither itself nor its trail, but the erasing, the
    // copy to the screen and the wait still take place.
    if (0 < hy && hy < window_rows) {
      draw_missile_head(f, hx, hy);
      draw_missile_trail(f);
    }
    BITMAP *s = shown_screen();
    acquire_bitmap(s);
    // Only the 128 by 128 pixels round the new head go to the screen, so remains of the last frame
    // disappear there only where this square reaches them.
    masked_blit(back_buffer, s, hx - 64, hy - 64, hx - 64, hy - 64, 128, 128);
    release_bitmap(s);
  }
  wait_unless_quick(missile_wait_ms(f.kind));
}

// ---- the Blizzard burst ----

void end_shrapnel() {
  // Deleting a null array does nothing, so begin_shrapnel can call this first and free the sparks
  // of a burst that was never ended.
  delete[] shrapnel_sparks;
  shrapnel_sparks = nullptr;
}

void begin_shrapnel(int x, int y) {
  end_shrapnel();
  take_clean_picture();
  shrapnel_sparks = new Particle[shrapnel_particles];
  for (int i = 0; i < shrapnel_particles; ++i) {
    Particle &p = shrapnel_sparks[i];
    // All sparks start together at the middle of the square, 16 pixels in. With 32 pixel squares,
    // column 3 starts at 112.
    p.x = x * battle_square_pixels + 16;
    p.y = y * battle_square_pixels + 16;
    p.angle = effect_random(360);
    p.colour = shrapnel_first_colour + effect_random(shrapnel_colours);
    // A draw of 50 makes 2 pixels a step. The spread of speeds turns the ring of sparks into a
    // filled cloud.
    p.speed = effect_random(100) * 0.04;
  }
}

void draw_shrapnel_step(const ShrapnelFragment *fragments, int count) {
  // Sparks fly in all directions, so the whole picture is restored rather than a box.
  restore_all();
  if (shrapnel_sparks)
    for (int i = 0; i < shrapnel_particles; ++i) {
      Particle &p = shrapnel_sparks[i];
      // Sparks move even when nothing can be drawn. They are decoration only; the ice fragments
      // get their places and their done marks from the caller.
      p.step();
      if (can_draw()) putpixel(back_buffer, view_x(p.x), view_y(p.y), p.colour);
    }
  if (can_draw() && graphics_sheet)
    for (int i = 0; i < count; ++i) {
      const ShrapnelFragment &f = fragments[i];
      if (f.done) continue;
      masked_blit(graphics_sheet, back_buffer, ice_x, ice_y, view_x(f.x) - 5, view_y(f.y) - 4, ice_w, ice_h);
    }
  show_all();
  wait(shrapnel_frame_ms);
}

// ---- breath ----

struct BreathCloud {
  int kind;
  int outer_pixels, outer_radius, inner_pixels, inner_radius;
};
// A kind without a row here draws no cloud, yet its step still shows the buffer and waits.
constexpr BreathCloud breath_clouds[] = {
    {breath_green_dragon, 40, 22, 40, 10},
    {breath_hellsnake, 20, 18, 20, 10},
};

// Nothing is restored here, so the pixels of earlier steps stay in the back buffer and the breath
// grows along its path.
void draw_breath_step(int kind, double x, double y) {
  int vx = view_x(x), vy = view_y(y);
  if (can_draw() && 0 < vy && vy < window_rows)
    for (const BreathCloud &cloud : breath_clouds) {
      if (cloud.kind != kind) continue;
      // Two scatters share one centre, and the smaller radius of the second makes the cloud denser
      // in the middle.
      for (int i = 0; i < cloud.outer_pixels; ++i) {
        EffectPoint p = effect_point_near(vx, vy, cloud.outer_radius);
        putpixel(back_buffer, p.x, p.y, breath_first_colour + effect_random(breath_colours));
      }
      for (int i = 0; i < cloud.inner_pixels; ++i) {
        EffectPoint p = effect_point_near(vx, vy, cloud.inner_radius);
        putpixel(back_buffer, p.x, p.y, breath_first_colour + effect_random(breath_colours));
      }
    }
  show_all();
  wait(3 * effect_frame_delay);
}

// ---- the Flame Wave's front ----

void draw_flame_wave_front(const Square *squares, int count) {
  // Squares become view pixels by taking off the camera's square. The earlier front is not erased
  // here, so burning squares add up until the picture is restored.
  if (can_draw() && graphics_sheet)
    for (int i = 0; i < count; ++i)
      masked_blit(graphics_sheet, back_buffer, flame_x, flame_y, (squares[i].x - battle_camera.x) * battle_square_pixels,
                  (squares[i].y - battle_camera.y) * battle_square_pixels, battle_square_pixels, battle_square_pixels);
  show_all();
  wait(flame_wave_wait_ms);
}

}  // namespace

// Installs these functions in the view's table, through which battle rules can ask for pictures
// without depending on the drawing code. The last two calls let the spell and body effects fill in
// their own entries.
void fill_effect_view(BattleView &view) {
  view.begin_flight = begin_flight;
  view.renew_flight_picture = renew_flight_picture;
  view.end_flight = end_flight;
  view.draw_missile_step = draw_missile_step;
  view.draw_spell_missile_step = draw_spell_missile_step;
  view.begin_shrapnel = begin_shrapnel;
  view.draw_shrapnel_step = draw_shrapnel_step;
  view.end_shrapnel = end_shrapnel;
  view.draw_breath_step = draw_breath_step;
  view.draw_flame_wave_front = draw_flame_wave_front;
  effect_view::fill_spell_effect_view(view);
  effect_view::fill_body_effect_view(view);
}
