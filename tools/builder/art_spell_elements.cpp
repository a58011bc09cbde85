// Spell icons of the elements: fire, cold and lightning thrown as darts,
// bolts, balls and storms, shields and armour against them, what the spells
// raise on the field (flames, walls, ice, water, mud, webs, clouds, roots,
// rocks, food), lightning and fire in great amounts.
#include <cmath>

#include "art_spell_motifs.h"

namespace spell_art {

// --- missiles ------------------------------------------------------------------

namespace {

// An energy spear along the diagonal from the tail (x0, y0) to the tip:
// ragged edges, widest near the head, a bright core.
void spear(const Icon &ic, int x0, int y0, int x1, int y1, double width, const Tone &t) {
  const double dx = x1 - x0, dy = y1 - y0, len = std::sqrt(dx * dx + dy * dy);
  const double ux = dx / len, uy = dy / len, nx = -uy, ny = ux;
  constexpr int steps = 10;
  double pts[4 * steps + 4];
  int n = 0;
  for (int side = 0; side < 2; ++side)
    for (int i = 0; i <= steps; ++i) {
      const int k = side ? steps - i : i;
      const double f = k / double(steps);
      double half = width * (f < 0.78 ? 0.25 + 0.75 * f / 0.78 : (1.0 - f) / 0.22) / 2.0;
      if (k % 2) half *= 0.7;  // the ragged edge
      const double sgn = side ? -1.0 : 1.0;
      pts[2 * n] = x0 + ux * len * f + nx * half * sgn;
      pts[2 * n + 1] = y0 + uy * len * f + ny * half * sgn;
      ++n;
    }
  BITMAP *m = new_mask();
  int ip[4 * steps + 4];
  for (int i = 0; i < 2 * n; ++i) ip[i] = static_cast<int>(std::lround(pts[i]));
  polygon(m, n, ip, 1);
  fill_mask(ic, t, x1, y1, 0, 220, o());
  bar(ic, x0 + static_cast<int>(ux * len * 0.35), y0 + static_cast<int>(uy * len * 0.35),
      x1 - static_cast<int>(ux * 3), y1 - static_cast<int>(uy * 3), 1, bright(t));
}

}  // namespace

void dart(const Icon &ic, const Tone &t, int) {
  // A trail of sparks behind a small glowing head.
  for (int k = 0; k < 5; ++k) {
    const int x = 4 + k * 3, y = 27 - k * 3;
    ic.put(x, y, k < 2 ? mid(t) : bright(t));
    if (k > 1) ic.put(x + 1, y, mid(t));
  }
  glow(ic, 22, 9, 9, t, 70);
  spear(ic, 13, 18, 27, 4, 7, t);
  sparkle(ic, 28, 3, colour_of("grey", 0));
}

void bolt(const Icon &ic, const Tone &t, int) {
  glow(ic, 20, 11, 14, t, 90);
  spear(ic, 2, 29, 28, 3, 11, t);
  sparkle(ic, 12, 9, bright(t));
  sparkle(ic, 25, 19, bright(t));
  sparkle(ic, 6, 18, mid(t));
}

void ball(const Icon &ic, const Tone &t, int variant) {
  glow(ic, 16, 16, 15, t, 100);
  sphere(ic, 16, 16, 9, t, o());
  for (int k = 0; k < 6; ++k) {
    const double a = k * pi / 3 + 0.4;
    sparkle(ic, 16 + static_cast<int>(std::cos(a) * 13), 16 + static_cast<int>(std::sin(a) * 13), bright(t));
  }
  // Ball Lightning crackles around its ball.
  if (variant == 1) {
    const int arc1[] = {4, 8, 8, 12, 6, 16, 9, 20};
    const int arc2[] = {28, 12, 24, 16, 27, 20, 23, 25};
    zigzag(ic, arc1, 4, 1, cold, -1);
    zigzag(ic, arc2, 4, 1, cold, -1);
  }
  // The angled ball leaves a trail that turns.
  if (variant == 2) {
    bar(ic, 3, 28, 10, 21, 2, mid(t));
    bar(ic, 10, 21, 8, 13, 2, bright(t));
  }
}

// A dark cloud with what it rains: 0 fire, 1 ice, 2 snow and wind.
void storm(const Icon &ic, const Tone &t, int variant) {
  if (variant == 0) glow(ic, 16, 26, 14, ember, 90);
  cloud_shape(ic, 16, 9, 7, storm_cloud, o());
  for (int k = 0; k < 4; ++k) {
    const int x = 5 + k * 7, y = 19 + (k % 2) * 4;
    if (variant == 0) flame(ic, x, y + 9, 5, 9, t, k);
    if (variant == 1) streak(ic, x + 3, y - 3, x, y + 6, 3, t, o());
    if (variant == 2) sparkle(ic, x + 1, y + 2, colour_of("grey", 0));
  }
  if (variant == 2) {
    bar(ic, 3, 28, 28, 24, 1, bright(t));
    bar(ic, 6, 22, 29, 18, 1, mid(t));
  }
}

// --- protections -------------------------------------------------------------------

// A shield with its sign: 0 flame, 1 snowflake, 2 lightning, 3 cross, 4 star, 5 skull.
void shield(const Icon &ic, const Tone &t, int variant) {
  glow(ic, 16, 15, 15, t, 70);
  heater_shield(ic, 16, 4, 20, 24, variant == 3 || variant == 5 ? steel : t, o());
  switch (variant) {
    case 0: flame(ic, 16, 21, 8, 12, fire, 2); break;
    case 1:
      for (int k = 0; k < 3; ++k) {
        const double a = k * pi / 3;
        bar(ic, 16 - static_cast<int>(std::cos(a) * 6), 13 - static_cast<int>(std::sin(a) * 6),
            16 + static_cast<int>(std::cos(a) * 6), 13 + static_cast<int>(std::sin(a) * 6), 2, colour_of("ice", 11));
      }
      break;
    case 2: {
      const int z[] = {18, 7, 13, 14, 18, 15, 14, 22};
      zigzag(ic, z, 4, 2, shock, o());
      break;
    }
    case 3: cross_shape(ic, 16, 13, 6, 3, holy, o()); break;
    case 4: star_shape(ic, 16, 13, 7, 3, 5, cold, o()); break;
    case 5: skull_shape(ic, 16, 12, 5, bone, o()); break;
  }
}

void armour(const Icon &ic, const Tone &t, int) {
  glow(ic, 16, 16, 16, t, 80);
  BITMAP *m = new_mask();
  int body[] = {5, 8, 11, 4, 21, 4, 27, 8, 25, 16, 23, 27, 9, 27, 7, 16};
  polygon(m, 8, body, 1);
  fill_mask(ic, steel, 8, 5, 0, 200, o());
  bar(ic, 16, 7, 16, 25, 1, colour_of("grey", 10));
  sparkle(ic, 11, 9, bright(t));
  sparkle(ic, 22, 20, bright(t));
}

// --- creating things on the field ---------------------------------------------

// Flames in a row: 0 a fire wall, 1 a great fire, 2 one fire on the ground.
void fire_row(const Icon &ic, const Tone &t, int variant) {
  glow(ic, 16, 27, 16, ember, 90);
  BITMAP *m = new_mask();
  rectfill(m, 1, 27, 30, 30, 1);
  fill_mask(ic, earth, 1, 27, 120, 230, -1);
  if (variant == 2) {
    flame(ic, 16, 28, 14, 22, t, 1);
    return;
  }
  const int count = variant == 0 ? 3 : 4;
  for (int k = 0; k < count; ++k) {
    const int x = count == 3 ? 7 + k * 9 : 5 + k * 7;
    const int h = variant == 0 ? 24 : 14 + (k % 2) * 8;
    flame(ic, x, 28, count == 3 ? 9 : 8, h, t, k * 2);
  }
}

void stone_wall(const Icon &ic, const Tone &t, int variant) {
  const int rows = variant == 1 ? 4 : 3;
  const int top = variant == 1 ? 6 : 12;
  bricks(ic, top, rows, t, o());
  if (variant == 1)
    for (int x = 3; x < 28; x += 8) {
      BITMAP *m = new_mask();
      rectfill(m, x, 2, x + 4, 5, 1);
      fill_mask(ic, t, x, 2, 20, 150, o());
    }
}

// The ground under an element: 0 ice, 1 water, 2 mud, 3 a sea of flames.
void ground(const Icon &ic, const Tone &t, int variant) {
  BITMAP *m = new_mask();
  ellipsefill(m, 16, 22, 14, 7, 1);
  fill_mask(ic, variant == 2 ? Tone{"brown", 6, 15} : t, 8, 16, 20, 220, o());
  switch (variant) {
    case 0:
      for (int k = 0; k < 3; ++k) {
        const int x = 8 + k * 8, h = 10 + (k % 2) * 6;
        BITMAP *c = new_mask();
        triangle(c, x - 3, 22, x + 3, 22, x, 22 - h, 1);
        fill_mask(ic, cold, x - 3, 22 - h, 0, 120, o());
      }
      break;
    case 1:
      drop_shape(ic, 16, 12, 5, water, o());
      ring(ic, 16, 22, 8, 3, bright(water));
      break;
    case 2:
      for (int k = 0; k < 4; ++k) ring(ic, 8 + k * 5, 21 + (k % 2) * 3, 2, 1, colour_of("brown", 2));
      break;
    case 3:
      for (int k = 0; k < 4; ++k) flame(ic, 5 + k * 7, 25 - (k % 2) * 3, 7, 12 + (k % 2) * 5, fire, k);
      break;
  }
}

void web(const Icon &ic, const Tone &t, int variant) {
  web_lines(ic, 16, 16, variant == 1 ? 15 : 11, colour_of("grey", 1));
  if (variant == 1) web_lines(ic, 16, 16, 8, colour_of("grey", 4));
  BITMAP *m = new_mask();
  ellipsefill(m, 16, 16, 2, 3, 1);
  fill_mask(ic, shadow, 16, 14, 0, 200, o());
}

void food(const Icon &ic, const Tone &t, int) {
  BITMAP *m = new_mask();
  ellipsefill(m, 12, 19, 10, 7, 1);
  fill_mask(ic, {"sand", 3, 15}, 6, 13, 0, 200, o());
  for (int k = 0; k < 3; ++k) bar(ic, 7 + k * 5, 16, 9 + k * 5, 20, 1, colour_of("sand", 13));
  sphere(ic, 23, 20, 6, rose, o());
  bar(ic, 23, 14, 24, 11, 1, colour_of("brown", 10));
  BITMAP *l = new_mask();
  ellipsefill(l, 27, 11, 3, 2, 1);
  fill_mask(ic, leaf, 25, 10, 0, 150, o());
}

void cloud(const Icon &ic, const Tone &t, int) {
  glow(ic, 16, 18, 14, t, 60);
  cloud_shape(ic, 16, 16, 8, t, o());
  for (int k = 0; k < 5; ++k) ic.put(7 + k * 4, 27 - (k % 2) * 2, colour_of("green", 3));
}

void roots(const Icon &ic, const Tone &t, int) {
  BITMAP *m = new_mask();
  rectfill(m, 1, 24, 30, 30, 1);
  fill_mask(ic, earth, 1, 24, 100, 230, -1);
  const int r1[] = {6, 27, 8, 18, 5, 11, 7, 4};
  const int r2[] = {16, 27, 15, 16, 18, 9, 16, 3};
  const int r3[] = {26, 27, 24, 19, 27, 12, 25, 6};
  zigzag(ic, r1, 4, 3, t, o());
  zigzag(ic, r2, 4, 3, t, o());
  zigzag(ic, r3, 4, 3, t, o());
}

void rock(const Icon &ic, const Tone &t, int) {
  BITMAP *m = new_mask();
  int p[] = {6, 14, 12, 6, 22, 5, 28, 13, 27, 24, 18, 29, 8, 26};
  polygon(m, 7, p, 1);
  fill_mask(ic, t, 10, 6, 0, 230, o());
  bar(ic, 13, 12, 17, 17, 1, colour_of("grey", 11));
  bar(ic, 21, 18, 19, 23, 1, colour_of("grey", 11));
  bar(ic, 2, 28, 8, 28, 1, mid(t));
}

// --- lightning ------------------------------------------------------------------

// 0 from a cloud, 1 a chain between three, 2 a long bolt.
void lightning(const Icon &ic, const Tone &t, int variant) {
  switch (variant) {
    case 0: {
      cloud_shape(ic, 16, 7, 6, storm_cloud, o());
      const int z[] = {17, 11, 12, 19, 17, 20, 11, 30};
      glow(ic, 14, 22, 10, cold, 80);
      zigzag(ic, z, 4, 3, t, o());
      break;
    }
    case 1: {
      const int z[] = {4, 6, 10, 14, 14, 10, 20, 22, 23, 17, 28, 27};
      glow(ic, 16, 16, 15, cold, 60);
      zigzag(ic, z, 6, 2, t, o());
      for (int k = 0; k < 3; ++k) sphere(ic, 4 + k * 12, 6 + k * 10 + (k == 1 ? -2 : 0), 2, cold, o());
      break;
    }
    case 2: {
      const int z[] = {29, 2, 17, 13, 21, 15, 9, 24, 13, 25, 2, 30};
      glow(ic, 16, 16, 15, t, 80);
      zigzag(ic, z, 6, 3, t, o());
      break;
    }
  }
}

// --- fire in great amounts -------------------------------------------------------

// 0 an inferno, 1 a wave of flame, 2 a burst of heat.
void fire_great(const Icon &ic, const Tone &t, int variant) {
  glow(ic, 16, 18, 16, ember, 100);
  switch (variant) {
    case 0:
      flame(ic, 16, 31, 26, 30, t, 3);
      flame(ic, 6, 31, 10, 16, t, 1);
      flame(ic, 26, 31, 10, 18, t, 5);
      break;
    case 1:
      for (int k = 0; k < 3; ++k) {
        BITMAP *m = new_mask();
        arc(m, 2 + k * 8, 30, itofix(16), itofix(70), 18, 1);
        arc(m, 2 + k * 8, 31, itofix(16), itofix(70), 18, 1);
        arc(m, 3 + k * 8, 30, itofix(16), itofix(70), 18, 1);
        fill_mask(ic, t, 10, 10, k * 60, 200, o());
      }
      break;
    case 2:
      for (int k = 0; k < 12; ++k) {
        const double a = k * pi / 6;
        streak(ic, 16 + static_cast<int>(std::cos(a) * 5), 16 + static_cast<int>(std::sin(a) * 5),
               16 + static_cast<int>(std::cos(a) * 14), 16 + static_cast<int>(std::sin(a) * 14), 3, t, -1);
      }
      sphere(ic, 16, 16, 5, t, o());
      break;
  }
}

}  // namespace spell_art
