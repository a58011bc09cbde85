// What happens to bodies: blood and sparks flying from a hit, the ripple of
// a Mana Shield, a creature splitting in two, fading away, shattering as
// ice, the bodies Apocalypse bursts, and the remains strewn on the ground.
#include <allegro.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/utilities.h"
#include "battle/battle_run_state.h"
#include "battle/battle_view.h"
#include "battle/battle_view_pictures.h"
#include "battle/effect_random.h"
#include "battle/effect_view.h"
#include "battle/spell_damage.h"
#include "battle/target_cursor.h"
#include "bestiary/creature_template.h"
#include "bodies/battle_creatures.h"
#include "characters/character.h"
#include "ui/frame_state.h"
#include "ui/screen_copies.h"

namespace effect_view {
namespace {

// Draws that a particle's motion needs to be non-zero give up after this
// many tries and keep a fixed one.
constexpr int redraw_bound = 64;
// The Apocalypse burst keeps the first pixels of the bodies up to this.
constexpr int earthquake_pixel_cap = 3999;

// Blood kinds besides the colours a creature's codes give.
constexpr int blood_kind_green = 1;
constexpr int blood_kind_first_plain = 300, blood_kind_last_plain = 303;

// The small pictures of blood: 400..403 red bits, 500..503 green bits.
struct SheetBit {
  int id, x, y;
};
constexpr SheetBit blood_bits[] = {
    {400, 1744, 31}, {401, 1748, 31}, {402, 1752, 31}, {403, 1744, 35},
    {500, 1756, 30}, {501, 1760, 30}, {502, 1764, 30}, {503, 1756, 34},
};
// 502 and 503 stand twice, so each is drawn two times in six and the other two once.
constexpr int green_bit_choices[6] = {500, 501, 502, 503, 502, 503};

int square_left(int x) { return (x - battle_camera.x) * battle_square_pixels; }
int square_top(int y) { return (y - battle_camera.y) * battle_square_pixels; }

// A velocity drawn again until neither part is 0; a fixed one after the bound.
template <typename Draw>
void draw_moving(double &vx, double &vy, Draw draw) {
  // Without the bound, a range that can yield nothing but 0 would loop for ever. Only the part
  // that is still 0 is replaced after it.
  for (int tries = 0; tries < redraw_bound; ++tries) {
    draw(vx, vy);
    if (vx != 0 && vy != 0) return;
  }
  if (vx == 0) vx = 0.5;
  if (vy == 0) vy = -0.5;
}

// ---- blood ----

struct Drop {
  double x, y, vx, vy;
  int colour, look, bit;  // bit: a small picture id, 0 for a pixel
  bool alive;
};

// Any kind that is neither green nor 300 to 303 falls through to the last branch, with colours 32
// to 39.
void choose_blood_look(Drop &d, int kind) {
  d.bit = 0;
  d.look = 0;
  if (kind == blood_kind_green) {
    d.colour = 107 + effect_random(5);
    d.look = effect_random(4);
    if (effect_random(10) == 5) d.bit = green_bit_choices[effect_random(6)];
  } else if (kind >= blood_kind_first_plain && kind <= blood_kind_last_plain) {
    static const int firsts[4] = {74, 44, 144, 181};
    // Each plain kind is a run of four colours: kind 301 takes 44 to 47. These drops stay single
    // pixels, as look and bit keep their 0.
    d.colour = firsts[kind - blood_kind_first_plain] + effect_random(4);
  } else {
    d.colour = 32 + effect_random(8);
    d.look = effect_random(4);
    if (effect_random(9) == 5) d.bit = 400 + effect_random(4);
  }
}

void draw_bit(int id, int px, int py) {
  if (!graphics_sheet) return;
  for (const SheetBit &b : blood_bits)
    if (b.id == id) masked_blit(graphics_sheet, back_buffer, b.x, b.y, px - 2, py - 2, 4, 4);
}

void animate_blood_spray(int x, int y, int damage, int, int kind) {
  if (damage <= 0) return;
  // Integer arithmetic: damage 7 gives 21 / 2 = 10 drops.
  std::vector<Drop> drops(damage * 3 / 2);
  // x is the square's left edge and y its lower one, so the spray starts from the middle of a 32
  // pixel square.
  const double start_x = x + 16, start_y = y - 16;
  for (Drop &d : drops) {
    choose_blood_look(d, kind);
    d.x = start_x;
    d.y = start_y;
    draw_moving(d.vx, d.vy, [damage](double &vx, double &vy) {
      vx = (effect_random(140) - 70) * 0.02;
      vy = -(effect_random(damage / 6) + effect_random(40)) * 0.05;
    });
    d.alive = true;
  }
  int left = truncate_to_int(start_x) - 10, right = truncate_to_int(start_x) + 10;
  int top = truncate_to_int(start_y) - 10, bottom = truncate_to_int(start_y) + 10;
  // Has to come before the first drop is drawn, because restore_box and restore_all bring back
  // what was taken here.
  take_clean_picture();
  size_t living = drops.size();
  while (living > 0) {
    // The box only grows, so it still covers where each drop was drawn last frame. The margin of 7
    // leaves room for the small pictures and the extra pixels.
    restore_box(left, top, right - left + 1, bottom - top + 1);
    for (Drop &d : drops) {
      if (!d.alive) continue;
      // A drop at the ground goes before it is moved or drawn again. The pull on vy turns every
      // upward start into a fall, so all get here and the loop ends.
      if (d.y > y - 1) {
        d.alive = false;
        --living;
        continue;
      }
      d.x += d.vx;
      d.y += d.vy;
      if (d.vy < 6.0) d.vy += 0.2;
      const int px = truncate_to_int(d.x), py = truncate_to_int(d.y);
      left = std::min(left, px - 7);
      right = std::max(right, px + 7);
      top = std::min(top, py - 7);
      bottom = std::max(bottom, py + 7);
      // A drop that cannot be shown has still been moved, so the count of the living keeps going
      // down.
      if (py >= window_rows || !can_draw()) continue;
      if (d.bit) {
        draw_bit(d.bit, px, py);
      } else {
        putpixel(back_buffer, px, py, d.colour);
        if (d.look == 2) putpixel(back_buffer, px + 1, py, d.colour);
        if (d.look == 3) putpixel(back_buffer, px, py - 1, d.colour);
      }
    }
    show_box(left, top, right - left + 1, bottom - top + 1);
    wait_unless_quick(10);
  }
  restore_all();
  show_all();
}

// ---- sparks off a body that does not bleed ----

struct Spark {
  double x, y, vx, vy;
  int picture;  // 0 a pixel, 4 or 5 the side of its picture
  bool alive;
};

void animate_hit_sparks(int x, int y, int colour, int damage) {
  // One spark for three points of damage, 66 at the most; damage below 3 shows none.
  const int count = std::min(damage, 199) / 3;
  if (count <= 0) return;
  int picture_x = 0, picture_y = 0, side = 0;
  if (colour == 25) picture_x = 1877, picture_y = 151, side = 5;
  if (colour == 20) picture_x = 1878, picture_y = 136, side = 4;
  if (colour == 2 || colour == 59) picture_x = 1878, picture_y = 168, side = 4;
  std::vector<Spark> sparks(count);
  for (Spark &s : sparks) {
    s.x = x;
    s.y = y - 16;
    draw_moving(s.vx, s.vy, [damage](double &vx, double &vy) {
      vx = (effect_random(140) - 70) / 35.0;
      // The fixed -20 means a spark always starts upward, at 1 pixel a frame or more, so only a vx
      // of 0 can call for another draw.
      vy = (-20 - effect_random(40) - effect_random(damage / 2)) * 0.05;
    });
    s.picture = side != 0 && effect_random(2) == 0 ? side : 0;
    s.alive = true;
  }
  take_clean_picture();
  int living = count;
  while (living > 0) {
    restore_all();
    for (Spark &s : sparks) {
      if (!s.alive) continue;
      s.x += s.vx;
      s.y += s.vy;
      s.vy += 0.5;
      const int px = truncate_to_int(s.x), py = truncate_to_int(s.y);
      if (py < window_rows && can_draw()) {
        if (s.picture == 5 && graphics_sheet) {
          masked_blit(graphics_sheet, back_buffer, picture_x, picture_y, px - 3, py - 3, 5, 5);
        } else if (s.picture == 4 && graphics_sheet) {
          masked_blit(graphics_sheet, back_buffer, picture_x, picture_y, px - 2, py - 4, 4, 4);
        } else {
          putpixel(back_buffer, px, py, colour);
        }
      }
      // Tested after the drawing, so a spark is seen once at the ground, where a blood drop is
      // removed before its next move.
      if (s.y > y - 1) {
        s.alive = false;
        --living;
      }
    }
    show_all();
    wait_unless_quick(15);
  }
  restore_all();
  show_all();
}

// ---- the Mana Shield swallows a blow ----

void animate_mana_shield_hit(int x, int y, int damage) {
  // A blow of 0 damage still ripples, with ten pixels.
  const int count = damage + 10;
  if (count < 1) return;
  struct Ripple {
    double x, y, vx, vy;
    int colour;
    bool alive;
  };
  // Whole division: damage 100 gives 2 + 18, a circle of 20 pixels.
  const double start_x = x + 16, start_y = y - 16, reach = damage / 41 + 18;
  std::vector<Ripple> ripples(count);
  for (Ripple &r : ripples) {
    r.x = start_x;
    r.y = start_y;
    r.colour = 144 + effect_random(8);
    // The angle is a whole number of radians, spread round the circle. The speed lies between 0.30
    // and 0.99 and is never 0, so each pixel leaves the circle; the slowest takes some 60 frames
    // to cover 18 pixels.
    const double angle = effect_random(256), speed = (30 + effect_random(70)) * 0.01;
    r.vx = std::cos(angle) * speed;
    r.vy = std::sin(angle) * speed;
    r.alive = true;
  }
  take_clean_picture();
  int living = count;
  while (living > 0) {
    restore_all();
    for (Ripple &r : ripples) {
      if (!r.alive) continue;
      r.x += r.vx;
      r.y += r.vy;
      if (distance(r.x, r.y, start_x, start_y) > reach) {
        r.alive = false;
        --living;
        continue;
      }
      if (r.y < window_rows && can_draw()) putpixel(back_buffer, truncate_to_int(r.x), truncate_to_int(r.y), r.colour);
    }
    show_all();
    wait_unless_quick(8);
  }
  restore_all();
  show_all();
}

// ---- division ----

// Where the battle screen puts a creature's picture of that size.
int picture_top(int wy, int size) { return size == size_tall || size == size_big ? wy - 32 : wy; }

void animate_division(int creature, int direction) {
  if (!is_creature_index(creature)) return;
  const BattleCreature &c = battle_creatures[creature];
  const PictureCell whole = creature_picture(creature);
  // The record's own cell, also for a party body.
  const int cell_x = sheet_pixel_of_half(c.sprite_cell_x), cell_y = sheet_pixel_of_half(c.sprite_cell_y);
  // The copy belongs to this function, so any way out added below has to destroy it and lift the
  // clip.
  BITMAP *picture = copy_picture(graphics_sheet, cell_x, cell_y, whole.w, whole.h);
  if (!picture) return;
  const int wx = square_left(c.x), wy = picture_top(square_top(c.y), c.size);
  take_clean_picture();
  clip_screen(window_rows - 1);
  for (int offset = 0; offset <= 30; offset += 2) {
    restore_all();
    // Directions are numpad digits, and one other than 2, 4, 6 and 8 leaves the picture in place.
    // The slide stops at 30, two pixels short of the next square.
    int dx = direction == 4 ? -offset : direction == 6 ? offset : 0;
    int dy = direction == 8 ? -offset : direction == 2 ? offset : 0;
    if (can_draw()) masked_blit(picture, back_buffer, 0, 0, wx + dx, wy + dy, whole.w, whole.h);
    show_all();
    wait(15);
  }
  clip_screen(0);
  destroy_bitmap(picture);
}

// ---- fading away ----

void animate_fading_death(int creature) {
  // The work below assumes one 32 by 32 cell, so bodies of another size do not fade.
  if (!is_creature_index(creature) || battle_creatures[creature].size != size_normal) return;
  const BattleCreature &c = battle_creatures[creature];
  const PictureCell cell = creature_square_picture(creature);
  BITMAP *picture = copy_picture(graphics_sheet, cell.x, cell.y, 32, 32);
  if (!picture) return;
  int left = 0;
  // Colour 0 is transparent. The count must match the coloured pixels exactly, for both the random
  // pick and the end of the loop rest on it.
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) left += getpixel(picture, x, y) != 0;
  const int wx = square_left(c.x), wy = square_top(c.y);
  take_clean_picture();
  clip_screen(window_rows - 1);
  while (left > 0) {
    restore_box(wx, wy, 32, 32);
    if (can_draw()) {
      if (c.mirrored == 1) draw_sprite(back_buffer, picture, wx, wy);
      else draw_sprite_h_flip(back_buffer, picture, wx, wy);
    }
    show_box(wx, wy, 32, 32);
    wait(20);
    // Each removal takes the k-th pixel still there, so no search can miss.
    for (int removed = 0; removed < 35 && left > 0; ++removed, --left) {
      // k runs from 0 to left - 1 and counts down over the pixels still coloured. At 35 a frame, a
      // full cell of 1024 is gone in 30 frames.
      int k = effect_random(left);
      for (int i = 0; i < 32 * 32; ++i) {
        if (getpixel(picture, i % 32, i / 32) == 0) continue;
        if (k-- == 0) {
          putpixel(picture, i % 32, i / 32, 0);
          break;
        }
      }
    }
  }
  restore_box(wx, wy, 32, 32);
  show_box(wx, wy, 32, 32);
  clip_screen(0);
  destroy_bitmap(picture);
}

// ---- shattering ----

struct Piece {
  double x, y, vx, vy;  // place in the picture's box
  int colour;
  // The line below which an Apocalypse piece is gone, in view pixels like that piece's x and y;
  // the shattering keeps to the cell's last row, 31.
  double floor;
  bool alive;
};

void animate_death(int creature) {
  if (!is_creature_index(creature)) return;
  const BattleCreature &c = battle_creatures[creature];
  // The view as it stands without the body, composed in back_buffer.
  battle_view.draw_screen();
  if (can_draw()) grab_screen();
  const PictureCell cell = creature_square_picture(creature);
  std::vector<Piece> pieces;
  if (BITMAP *ice = ice_pictures())
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        // The ice pictures hold the same cells 384 rows higher up. getpixel gives -1 outside a
        // bitmap and 0 is transparent, so the next test drops both.
        int colour = getpixel(ice, cell.x + x, cell.y - 384 + y);
        if (colour <= 0) continue;
        // The sideways speed grows with the column: -0.10 to 0.01 at the left edge, 0.21 to 0.32
        // at the right, which pulls the body apart as it falls.
        pieces.push_back({double(x), double(y), (effect_random(12) - 10 + x) * 0.01, 0.0, colour, 31, true});
      }
  if (can_draw()) blit(back_buffer, clean_view_bitmap, 0, 0, 0, 0, window_width, window_rows);
  const int wx = square_left(c.x), wy = square_top(c.y);
  size_t living = pieces.size();
  while (living > 0) {
    if (can_draw()) blit(clean_view_bitmap, back_buffer, 0, 0, 0, 0, window_width, window_rows);
    // Drawn before the move, so the first frame shows the whole ice body. The bottom row starts at
    // 31 and is gone after that frame; the rows above follow.
    for (Piece &p : pieces)
      if (p.alive && can_draw()) putpixel(back_buffer, wx + truncate_to_int(p.x), wy + truncate_to_int(p.y), p.colour);
    show_box(0, 0, window_width, window_rows);
    for (Piece &p : pieces) {
      if (!p.alive) continue;
      p.vy += 0.03;
      p.x += p.vx;
      p.y += p.vy;
      if (p.y > 31) {
        p.alive = false;
        --living;
      }
    }
    wait(15);
  }
}

// ---- the bodies Apocalypse killed ----

void add_burst_pieces(int creature, std::vector<Piece> &pieces) {
  const BattleCreature &c = battle_creatures[creature];
  int x0, y0, w = 32, h = 32;
  if (creature < party_body_count) {
    x0 = sheet_pixel_of_half(characters[creature].portrait_x);
    y0 = sheet_pixel_of_half(characters[creature].portrait_y);
  } else {
    const CreatureTemplate &t = creature_template(c.template_);
    x0 = sheet_pixel_of_half(t.ImageX);
    y0 = sheet_pixel_of_half(t.ImageY);
    if (t.Size == size_tall) h = 64;
    if (t.Size == size_big) w = h = 64;
  }
  if (!graphics_sheet) return;
  // The picture stands on the bottom of its square, so a tall body reaches 32 pixels into the
  // square above.
  const int left = square_left(c.x), bottom = square_top(c.y) + 32, top = bottom - h;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The cap is shared by all the marked bodies: once the earlier records have filled it, later
      // ones add nothing. Four full cells of 1024 already pass it.
      if (pieces.size() >= static_cast<size_t>(earthquake_pixel_cap)) return;
      int colour = getpixel(graphics_sheet, x0 + x, y0 + y);
      if (colour <= 0) continue;
      Piece p{double(left + x), double(top + y), 0, 0, colour, double(bottom), true};
      // About half the pieces leap up at 0.9 to 1.8 pixels a frame; the rest rise at 0.4 to 0.7
      // but scatter wider.
      if (effect_random(2) == 0) {
        p.vx = (effect_random(4) - 2) * 0.1;
        p.vy = (-9 - effect_random(10)) * 0.1;
      } else {
        p.vx = (effect_random(10) - 5) * 0.1;
        p.vy = (-4 - effect_random(4)) * 0.1;
      }
      pieces.push_back(p);
    }
}

void animate_earthquake(int, int) {
  std::vector<Piece> pieces;
  for (int i = 0; i < battle_creature_count; ++i)
    if (apocalypse_marks[i] == 1) add_burst_pieces(i, pieces);
  if (pieces.empty()) return;
  take_clean_picture();
  clip_back_buffer(window_rows - 2);
  size_t living = pieces.size();
  while (living > 0) {
    restore_all();
    for (Piece &p : pieces) {
      if (!p.alive) continue;
      p.x += p.vx;
      p.y += p.vy;
      p.vy += 0.03;
      if (p.y > p.floor) {
        p.alive = false;
        --living;
        continue;
      }
      if (can_draw()) putpixel(back_buffer, truncate_to_int(p.x), truncate_to_int(p.y), p.colour);
    }
    show_all();
    wait(20);
  }
  // The last pass restores the view and draws no piece, since the remaining ones all die in it, so
  // nothing is left to clear here.
  clip_back_buffer(0);
}

// ---- remains ----

void scatter_creature_remains(int creature) {
  if (!is_creature_index(creature) || !battle_decal_layer || !graphics_sheet) return;
  const BattleCreature &c = battle_creatures[creature];
  const PictureCell cell = creature_square_picture(creature);
  static const int radii[3] = {20, 15, 10};
  // Battlefield pixels without the camera, because the layer belongs to the ground and not to the
  // view.
  const int mx = c.x * battle_square_pixels + 16, my = c.y * battle_square_pixels + 16;
  // The widest radius, 20, passes the 16 pixels from the middle to the square's edge, so the
  // neighbouring squares are marked too.
  ground_changed_around(c.x, c.y, 1);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      int colour = getpixel(graphics_sheet, cell.x + x, cell.y + y);
      if (colour <= 0) continue;
      EffectPoint p = effect_point_near(mx, my, radii[effect_random(3)]);
      putpixel(battle_decal_layer, p.x, p.y, colour);
    }
}

}  // namespace

void fill_body_effect_view(BattleView &view) {
  // Battle code calls these through battle_view, as kill_creature does for the fading and the
  // shattering, so a new effect has to be assigned here to be reached that way.
  view.animate_blood_spray = animate_blood_spray;
  view.animate_hit_sparks = animate_hit_sparks;
  view.animate_mana_shield_hit = animate_mana_shield_hit;
  view.animate_division = animate_division;
  view.animate_fading_death = animate_fading_death;
  view.animate_death = animate_death;
  view.animate_earthquake = animate_earthquake;
  view.scatter_creature_remains = scatter_creature_remains;
}

}  // namespace effect_view
