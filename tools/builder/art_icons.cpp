// Small media pictures: the battle arrows and target cursors, the F-key
// markers, the boulder and the thrown head, the mark over a dead member's
// portrait, the attribute icons, the class and race medallions, the party
// generation banner and the travel map.
#include <cmath>

#include "art_lettering.h"
#include "art_tools.h"
#include "media_painters.h"

namespace {

constexpr double pi = 3.14159265358979;

// Facing (keypad direction) to an angle, 0 = right, counter-clockwise.
double facing_angle(int facing) {
  switch (facing) {
    case 6: return 0;
    case 9: return 45;
    case 8: return 90;
    case 7: return 135;
    case 4: return 180;
    case 1: return 225;
    case 2: return 270;
    default: return 315;  // 3
  }
}

void fill_polygon(BITMAP *b, const double *pts, int n, int colour) {
  int ip[32];
  for (int i = 0; i < 2 * n; ++i) ip[i] = static_cast<int>(std::lround(pts[i]));
  polygon(b, n, ip, colour);
}

// An arrow near the edge of the 32 x 32 square pointing the way the
// creature faces, drawn with a dark outline.
void paint_arrow(BITMAP *b, int facing) {
  const double a = facing_angle(facing) * pi / 180;
  const double c = std::cos(a), s = -std::sin(a);
  auto pt = [&](double along, double across, double *out) {
    out[0] = 15.5 + c * along - s * across;
    out[1] = 15.5 + s * along + c * across;
  };
  double outer[6], inner[6];
  pt(15, 0, outer), pt(4, -9, outer + 2), pt(4, 9, outer + 4);
  pt(13.3, 0, inner), pt(5.6, -7.2, inner + 2), pt(5.6, 7.2, inner + 4);
  fill_polygon(b, outer, 3, ramp_colour("night", 0));
  fill_polygon(b, inner, 3, ramp_colour("yellow", 13));
}

// Target cursors: a bright square frame around 1, 3 or 7 squares, with the
// centre square marked; 100 + n is the variant drawn over dark ground.
void paint_cursor(BITMAP *b, int arg) {
  const bool variant = arg > 100;
  const int squares = variant ? arg - 100 : arg;
  const int size = squares * 32;
  const int light = variant ? ramp_colour("ice", 0) : ramp_colour("yellow", 13);
  const int dark = variant ? ramp_colour("ice", 10) : ramp_colour("gold", 8);
  rect(b, 0, 0, size - 1, size - 1, dark);
  rect(b, 1, 1, size - 2, size - 2, light);
  // Corner ticks make the frame readable over any tile.
  for (int k = 0; k < 6; ++k) {
    putpixel(b, 2 + k, 2, light), putpixel(b, 2, 2 + k, light);
    putpixel(b, size - 3 - k, 2, light), putpixel(b, size - 3, 2 + k, light);
    putpixel(b, 2 + k, size - 3, light), putpixel(b, 2, size - 3 - k, light);
    putpixel(b, size - 3 - k, size - 3, light), putpixel(b, size - 3, size - 3 - k, light);
  }
  if (squares > 1) {
    for (int i = 1; i < squares; ++i)
      for (int p = 2; p < size - 2; p += 4) {
        putpixel(b, i * 32, p, dark);
        putpixel(b, p, i * 32, dark);
      }
    const int c0 = (squares / 2) * 32;
    rect(b, c0 + 1, c0 + 1, c0 + 30, c0 + 30, light);
  }
}

// F1..F8 markers of the spell menu: 10 x 5 each, one every 6 rows, the
// key's name in dark letters of 3 x 5 on a gold tag.
void paint_fkey_markers(BITMAP *b, int) {
  static const char *const glyphs[9][5] = {
      {"###", "#..", "##.", "#..", "#.."},  // F
      {".#.", "##.", ".#.", ".#.", "###"},  {"###", "..#", "###", "#..", "###"},
      {"###", "..#", ".##", "..#", "###"},  {"#.#", "#.#", "###", "..#", "..#"},
      {"###", "#..", "###", "..#", "###"},  {"###", "#..", "###", "#.#", "###"},
      {"###", "..#", ".#.", ".#.", ".#."},  {"###", "#.#", "###", "#.#", "###"},
  };
  for (int k = 0; k < 8; ++k) {
    const int y = 6 * k;
    rectfill(b, 0, y, 9, y + 4, ramp_colour("gold", 2));
    vline(b, 0, y, y + 4, ramp_colour("gold", 8));
    vline(b, 9, y, y + 4, ramp_colour("gold", 8));
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < 3; ++col) {
        if (glyphs[0][row][col] == '#') putpixel(b, 1 + col, y + row, ramp_colour("night", 0));
        if (glyphs[k + 1][row][col] == '#') putpixel(b, 5 + col, y + row, ramp_colour("night", 0));
      }
  }
}

// A thrown boulder, lit from the upper left, as big as its picture.
void paint_boulder(BITMAP *b, int) {
  const double cx = (b->w - 1) / 2.0, cy = (b->h - 1) / 2.0, r = b->w / 2.0;
  for (int y = 0; y < b->h; ++y)
    for (int x = 0; x < b->w; ++x) {
      const double dx = (x - cx) / r, dy = (y - cy) / r;
      const double d = dx * dx + dy * dy + (hash_noise(x, y, 501) - 128) / 1400.0;
      if (d > 1) continue;
      const int light = static_cast<int>((dx + dy) * 70);
      put_shade(b, x, y, "grey", 110 + light + (hash_noise(x, y, 502) >> 3) + (d > 0.7 ? 50 : 0));
    }
  outline_figure(b, 0, 0, b->w, b->h);
}

void paint_head(BITMAP *b, int) {
  // A head with hair, face and a trickle of blood, 16 x 24.
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 16; ++x) {
      const double dx = (x - 7.5) / 7.0, dy = (y - 13) / 10.0;
      if (dx * dx + dy * dy > 1) continue;
      if (y < 9 || (y < 14 && (x < 3 || x > 12))) put_shade(b, x, y, "brown", 180 + (hash_noise(x, y, 511) >> 3));
      else put_shade(b, x, y, "skin", 90 + static_cast<int>(dx * 60));
    }
  putpixel(b, 5, 14, ramp_colour("night", 0));
  putpixel(b, 10, 14, ramp_colour("night", 0));
  hline(b, 6, 19, 9, ramp_colour("red", 8));
  for (int y = 20; y < 24; ++y) putpixel(b, 8, y, ramp_colour("warm", 11));
  outline_figure(b, 0, 0, b->w, b->h);
}

// Over a dead member's portrait: a red cross with a dark rim.
void paint_dead_mark(BITMAP *b, int) {
  for (int k = -1; k <= 1; ++k) {
    line(b, 4 + k, 4, 27 + k, 27, ramp_colour("night", 0));
    line(b, 27 + k, 4, 4 + k, 27, ramp_colour("night", 0));
  }
  line(b, 4, 4, 27, 27, ramp_colour("red", 2));
  line(b, 27, 4, 4, 27, ramp_colour("red", 2));
  line(b, 5, 4, 28, 27, ramp_colour("red", 5));
  line(b, 28, 4, 5, 27, ramp_colour("red", 5));
}

// A round gold-rimmed medallion centred in a cell, filled with a ramp.
void medallion(BITMAP *b, int cx, int cy, int r, const char *ramp) {
  for (int y = -r; y <= r; ++y)
    for (int x = -r; x <= r; ++x) {
      const double d = std::hypot(x, y);
      if (d > r) continue;
      if (d > r - 2) put_shade(b, cx + x, cy + y, "gold", 60 + static_cast<int>((x + y) * 4));
      else put_shade(b, cx + x, cy + y, ramp, 170 + static_cast<int>((x + y) * 2) + (hash_noise(x, y, r) >> 4));
    }
}

void sword(BITMAP *b, int cx, int cy, int len, int colour) {
  line(b, cx - len / 2, cy + len / 2, cx + len / 2, cy - len / 2, colour);
  line(b, cx - len / 2 + 1, cy + len / 2, cx + len / 2 + 1, cy - len / 2, colour);
  line(b, cx - len / 2 - 3, cy + len / 2 - 7, cx - len / 2 + 7, cy + len / 2 + 3, ramp_colour("gold", 3));
}

void symbol(BITMAP *b, int cx, int cy, int which) {
  const int light = ramp_colour("grey", 1), gold = ramp_colour("gold", 1), dark = ramp_colour("night", 0);
  switch (which) {
    case 0:  // a sword
      sword(b, cx, cy, 26, light);
      break;
    case 1:  // a star
      for (int k = 0; k < 5; ++k) {
        const double a = -pi / 2 + k * 4 * pi / 5, a2 = -pi / 2 + (k + 1) * 4 * pi / 5;
        line(b, cx + static_cast<int>(12 * std::cos(a)), cy + static_cast<int>(12 * std::sin(a)),
             cx + static_cast<int>(12 * std::cos(a2)), cy + static_cast<int>(12 * std::sin(a2)), gold);
      }
      break;
    case 2:  // a holy symbol
      rectfill(b, cx - 2, cy - 13, cx + 1, cy + 13, gold);
      rectfill(b, cx - 9, cy - 6, cx + 8, cy - 3, gold);
      break;
    case 3:  // a dagger and a key
      line(b, cx - 8, cy + 10, cx + 6, cy - 10, light);
      circle(b, cx + 6, cy + 6, 4, gold);
      line(b, cx + 2, cy + 2, cx - 4, cy - 4, gold);
      break;
    case 4:  // a lute
      circlefill(b, cx - 3, cy + 5, 7, ramp_colour("brown", 4));
      line(b, cx, cy + 2, cx + 9, cy - 12, ramp_colour("brown", 8));
      circlefill(b, cx - 3, cy + 5, 2, dark);
      break;
    case 5:  // a bow
      arc(b, cx + 6, cy, itofix(64), itofix(192), 13, ramp_colour("brown", 4));
      line(b, cx + 6, cy - 13, cx + 6, cy + 13, light);
      line(b, cx - 10, cy, cx + 10, cy, light);
      break;
    case 6:  // an axe
      line(b, cx - 8, cy + 12, cx + 6, cy - 10, ramp_colour("brown", 6));
      circlefill(b, cx + 5, cy - 7, 6, light);
      circlefill(b, cx + 9, cy - 3, 4, ramp_colour("night", 3));
      break;
    case 7:  // an open hand
      circlefill(b, cx, cy + 4, 7, ramp_colour("skin", 3));
      for (int f = -2; f <= 2; ++f) rectfill(b, cx + f * 3 - 1, cy - 10 + std::abs(f), cx + f * 3, cy, ramp_colour("skin", 3));
      break;
    default:  // coins
      for (int k = 0; k < 3; ++k) {
        circlefill(b, cx - 6 + k * 6, cy + 4 - k * 4, 6, gold);
        circle(b, cx - 6 + k * 6, cy + 4 - k * 4, 6, ramp_colour("gold", 8));
      }
      break;
  }
}

void paint_class_pictures(BITMAP *b, int) {
  // Fighter, Mage, Priest, Thief, Bard, Ranger, Barbarian, Monk, Merchant.
  static const char *ramps[9] = {"red", "purple", "blue", "night", "green", "moss", "brown", "sand", "yellow"};
  for (int k = 0; k < 9; ++k) {
    medallion(b, 64 * k + 32, 32, 29, ramps[k]);
    symbol(b, 64 * k + 32, 32, k);
  }
}

void face(BITMAP *b, int cx, int cy, const char *skin, int width, int ears, int beard, int horns) {
  for (int y = -14; y <= 14; ++y)
    for (int x = -width; x <= width; ++x) {
      const double dx = static_cast<double>(x) / width, dy = y / 14.0;
      if (dx * dx + dy * dy > 1) continue;
      put_shade(b, cx + x, cy + y, skin, 110 + x * 4 + y * 2);
    }
  const int eye = ramp_colour("night", 0);
  rectfill(b, cx - width / 2 - 1, cy - 3, cx - width / 2 + 1, cy - 2, eye);
  rectfill(b, cx + width / 2 - 1, cy - 3, cx + width / 2 + 1, cy - 2, eye);
  hline(b, cx - 3, cy + 7, cx + 3, ramp_colour("red", 9));
  if (ears) {
    triangle(b, cx - width, cy - 4, cx - width - 7, cy - 12, cx - width + 1, cy + 2, ramp_colour(skin, 6));
    triangle(b, cx + width, cy - 4, cx + width + 7, cy - 12, cx + width - 1, cy + 2, ramp_colour(skin, 6));
  }
  if (beard)
    for (int y = 5; y < 18; ++y)
      for (int x = -width + 2; x <= width - 2; ++x)
        if (y > 8 || std::abs(x) > 4) put_shade(b, cx + x, cy + y, "brown", 150 + (hash_noise(x, y, 7) >> 3));
  if (horns) {
    triangle(b, cx - 8, cy - 10, cx - 14, cy - 22, cx - 4, cy - 12, ramp_colour("grey", 3));
    triangle(b, cx + 8, cy - 10, cx + 14, cy - 22, cx + 4, cy - 12, ramp_colour("grey", 3));
  }
}

void paint_race_pictures(BITMAP *b, int) {
  // Cells by x: Golem 0, Elf 64, Lizardman 128, Halfling 192, Troll 256,
  // Human 320, Dwarf 384, Fairy 448, Orc 512.
  struct Race {
    const char *skin;
    int width, ears, beard, horns;
  };
  static const Race races[9] = {{"grey", 12, 0, 0, 0},  {"skin", 9, 1, 0, 0},  {"green", 10, 0, 0, 1},
                                {"skin", 10, 0, 0, 0},  {"moss", 14, 1, 0, 0}, {"skin", 10, 0, 0, 0},
                                {"skin", 12, 0, 1, 0},  {"skin", 8, 1, 0, 0},  {"green", 12, 1, 0, 0}};
  for (int k = 0; k < 9; ++k) {
    medallion(b, 64 * k + 32, 32, 29, "night");
    const Race &r = races[k];
    face(b, 64 * k + 32, 34, r.skin, r.width, r.ears, r.beard, r.horns);
    if (k == 7)  // the fairy's wings
      for (int s = -1; s <= 1; s += 2) {
        ellipse(b, 64 * k + 32 + s * 18, 20, 7, 12, ramp_colour("ice", 1));
      }
    if (k == 0)  // the golem's stone seams
      for (int y = 24; y < 48; y += 6) hline(b, 64 * k + 22, y, 64 * k + 42, ramp_colour("grey", 10));
  }
}

// St, Dx, In, Co, Wi, Wp, Ch, Le at x 0, 32, ..., 224.
void paint_attribute_icons(BITMAP *b, int) {
  static const char *ramps[8] = {"red", "green", "purple", "brown", "blue", "warm", "yellow", "sand"};
  const int light = ramp_colour("grey", 1), dark = ramp_colour("night", 0);
  for (int k = 0; k < 8; ++k) {
    const int cx = 32 * k + 16, cy = 16;
    medallion(b, cx, cy, 15, ramps[k]);
    switch (k) {
      case 0: rectfill(b, cx - 6, cy - 3, cx + 6, cy + 6, ramp_colour("skin", 3)); break;  // a fist
      case 1: line(b, cx - 7, cy + 7, cx + 7, cy - 7, light), line(b, cx + 7, cy - 7, cx + 2, cy - 7, light); break;
      case 2: circle(b, cx, cy, 7, light), circlefill(b, cx, cy, 2, light); break;  // an eye
      case 3: circlefill(b, cx - 3, cy - 2, 4, ramp_colour("red", 3)), circlefill(b, cx + 3, cy - 2, 4, ramp_colour("red", 3)),
              triangle(b, cx - 7, cy, cx + 7, cy, cx, cy + 8, ramp_colour("red", 3)); break;  // a heart
      case 4: for (int r = 2; r < 9; r += 3) circle(b, cx, cy, r, light); break;  // wisdom's rings
      case 5: triangle(b, cx - 2, cy - 9, cx + 5, cy - 9, cx - 4, cy + 2, ramp_colour("yellow", 14)),
              triangle(b, cx + 4, cy - 2, cx - 3, cy + 9, cx - 4, cy + 2, ramp_colour("yellow", 14)); break;
      case 6: circlefill(b, cx, cy - 1, 6, ramp_colour("skin", 2)), arc(b, cx, cy, itofix(150), itofix(234), 4, dark); break;
      default: circlefill(b, cx, cy, 6, ramp_colour("green", 5)), vline(b, cx, cy - 8, cy + 2, ramp_colour("green", 9)); break;
    }
  }
}

void paint_party_generation(BITMAP *b, int) {
  const MonoFont &f = art_font(92);
  // A banner with two crossed swords.
  for (int y = 0; y < b->h; ++y)
    for (int x = 0; x < b->w; ++x) {
      const int edge = std::min(std::min(x, b->w - 1 - x), std::min(y, b->h - 1 - y));
      if (y > b->h - 20 && std::abs(x - b->w / 2) * 20 / (b->w / 2) > b->h - 1 - y) continue;  // swallowtail
      put_shade(b, x, y, "red", edge < 4 ? 235 : 150 + (smooth_noise(x, y, 20, 601) >> 3));
    }
  for (int k = 0; k < 4; ++k) rect(b, 4 + k, 4 + k, b->w - 5 - k, b->h - 21 - k, ramp_colour("gold", k * 3));
  // Two crossed swords, points up: blade, guard, grip and pommel.
  for (int side = -1; side <= 1; side += 2) {
    const int hx = b->w / 2 + side * 34, hy = 78;  // the hilt
    const int tx = b->w / 2 - side * 30, ty = 16;  // the point
    for (int t = -1; t <= 1; ++t) line(b, hx + t, hy, tx + t, ty, ramp_colour("grey", t < 0 ? 1 : t == 0 ? 3 : 8));
    line(b, hx - 8, hy - 6 * side * side + 0, hx + 8, hy + 6 - 6, ramp_colour("gold", 2));
    line(b, hx - 8, hy - 5, hx + 8, hy + 1, ramp_colour("gold", 4));
    line(b, hx, hy, hx + side * 7, hy + 9, ramp_colour("brown", 6));
    circlefill(b, hx + side * 8, hy + 10, 3, ramp_colour("gold", 1));
  }
  letter_centred(b, f, "Heroes", b->w / 2, 88, ramp_colour("gold", 1), ramp_colour("night", 0));
}

// The travel map: the four ports framed at their places; the texts below
// (y 399..470) are drawn by the game.
void paint_travel_map(BITMAP *b, int) {
  const MonoFont &f = art_font(32);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      // Parchment sea with a faint grid.
      int v = 60 + (smooth_noise(x, y, 40, 701) >> 2) + (hash_noise(x, y, 702) >> 4);
      if (x % 64 == 0 || y % 64 == 0) v += 30;
      put_shade(b, x, y, "sand", v);
    }
  // Ralos Isle around Dukhada; Tamvorisk Isle, three joined lobes, from
  // Buglurji down to Fort Glomwon; Anhsirk Isle in the south-east.
  struct Lobe {
    int cx, cy, rx, ry;
  };
  struct Isle {
    Lobe lobes[3];
    int lobe_count, seed;
  };
  const Isle isles[] = {{{{110, 118, 78, 58}}, 1, 711},
                        {{{272, 150, 66, 50}, {330, 225, 62, 58}, {398, 296, 80, 52}}, 3, 712},
                        {{{585, 430, 60, 45}}, 1, 713}};
  for (const Isle &is : isles)
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        double r = 9.0;
        for (int i = 0; i < is.lobe_count; ++i) {
          const Lobe &l = is.lobes[i];
          const double dx = static_cast<double>(x - l.cx) / l.rx, dy = static_cast<double>(y - l.cy) / l.ry;
          r = std::min(r, dx * dx + dy * dy);
        }
        if (r > 2.0) continue;
        r += (smooth_noise(x, y, 24, is.seed) - 128) / 256.0;
        if (r < 0.85) put_shade(b, x, y, "green", 150 + static_cast<int>(r * 60) + (hash_noise(x, y, 714) >> 4));
        else if (r < 0.95) putpixel(b, x, y, ramp_colour("brown", 12));
      }
  struct Port {
    int x0, y0, x1, y1;
    const char *name;
  };
  const Port ports[] = {{87, 109, 158, 124, "Dukhada"},
                        {229, 128, 294, 146, "Buglurji"},
                        {364, 287, 437, 302, "Fort Glomwon"},
                        {561, 447, 625, 462, "Anhsirk Town"}};
  for (const Port &p : ports) {
    rectfill(b, p.x0 + 1, p.y0 + 1, p.x1 - 1, p.y1 - 1, ramp_colour("sand", 1));
    rect(b, p.x0, p.y0, p.x1, p.y1, ramp_colour("brown", 12));
    letter_centred(b, f, p.name, (p.x0 + p.x1) / 2, p.y0 + (p.y1 - p.y0 - 10) / 2 + 1, ramp_colour("brown", 14), -1);
  }
  // The panel for the game's texts.
  rectfill(b, 186, 392, 450, 478, ramp_colour("night", 1));
  rect(b, 186, 392, 450, 478, ramp_colour("gold", 4));
}

}  // namespace

MEDIA_PAINTER(arrow, paint_arrow);
MEDIA_PAINTER(cursor, paint_cursor);
MEDIA_PAINTER(fkey_markers, paint_fkey_markers);
MEDIA_PAINTER(boulder, paint_boulder);
MEDIA_PAINTER(head, paint_head);
MEDIA_PAINTER(dead_mark, paint_dead_mark);
MEDIA_PAINTER(class_pictures, paint_class_pictures);
MEDIA_PAINTER(race_pictures, paint_race_pictures);
MEDIA_PAINTER(attribute_icons, paint_attribute_icons);
MEDIA_PAINTER(party_generation, paint_party_generation);
MEDIA_PAINTER(travel_map, paint_travel_map);
