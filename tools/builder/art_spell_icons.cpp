// The spell icons: one 32 x 32 picture at twice every spell's icon cell,
// on a plate of its school. Each spell names its picture (a motif, the tone
// of its element and a variant) in the table at the end; spells that share
// a cell share one row's picture.
#include <cmath>
#include <cstdio>

#include "art_spell_shapes.h"
#include "art_tools.h"
#include "base/game.h"
#include "builder.h"
#include "spells/spell_table.h"

namespace {

constexpr double pi = 3.14159265358979;

// The elements' tones, light end first.
const Tone fire{"fire", 0, 7};
const Tone ember{"warm", 3, 13};
const Tone cold{"ice", 0, 12};
const Tone shock{"yellow", 15, 9};
const Tone holy{"gold", 0, 10};
const Tone blood{"red", 2, 15};
const Tone poison{"green", 2, 14};
const Tone mana{"blue", 0, 11};
const Tone mind{"purple", 0, 12};
const Tone bone{"grey", 1, 9};
const Tone stone{"grey", 4, 13};
const Tone earth{"brown", 2, 14};
const Tone water{"blue", 1, 10};
const Tone leaf{"green", 0, 13};
const Tone steel{"grey", 0, 9};
const Tone skin{"skin", 0, 12};
const Tone shadow{"purple", 8, 15};
const Tone storm_cloud{"grey", 7, 14};
const Tone rose{"red", 0, 8};

int o() { return dark_outline(); }
int bright(const Tone &t) { return colour_of(t.ramp, t.light); }
int mid(const Tone &t) { return colour_of(t.ramp, (t.light + t.dark) / 2); }

using Motif = void (*)(const Icon &, const Tone &, int);

// --- missiles ------------------------------------------------------------------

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

// --- the body -----------------------------------------------------------------

// Red healing is for wounds: 1..3 the size, 4 several crosses.
void heal(const Icon &ic, const Tone &t, int variant) {
  const int size = variant > 3 ? 2 : variant;
  glow(ic, 16, 16, 8 + size * 3, holy, 50 + size * 15);
  if (variant == 4) {
    cross_shape(ic, 16, 18, 7, 4, t, o());
    cross_shape(ic, 7, 7, 4, 2, t, o());
    cross_shape(ic, 25, 7, 4, 2, t, o());
    return;
  }
  cross_shape(ic, 16, 16, 5 + size * 2, 3 + size, t, o());
  if (size == 3) {
    sparkle(ic, 5, 5, colour_of("grey", 0));
    sparkle(ic, 26, 25, colour_of("grey", 0));
  }
}

// Drops: 0 bleeding stopped, 1 poison weakened, 2 poison gone, 3 bleeding,
// 4 a rain of blood, 5 cures for all, 6 a sickness driven off.
void drops(const Icon &ic, const Tone &t, int variant) {
  switch (variant) {
    case 0:
      drop_shape(ic, 16, 19, 8, t, o());
      bar(ic, 6, 19, 26, 19, 3, colour_of("grey", 1));
      break;
    case 1:
      drop_shape(ic, 16, 19, 8, t, o());
      for (int y = 13; y < 28; ++y)
        for (int x = 16; x < 25; ++x)
          if ((x + y) % 2) ic.put(x, y, colour_of("green", 12));
      break;
    case 2:
      drop_shape(ic, 16, 19, 8, t, o());
      cross_shape(ic, 16, 20, 4, 2, {"grey", 0, 3}, -1);
      break;
    case 3:
      drop_shape(ic, 9, 12, 4, t, o());
      drop_shape(ic, 22, 15, 5, t, o());
      drop_shape(ic, 13, 25, 4, t, o());
      break;
    case 4:
      for (int k = 0; k < 7; ++k) drop_shape(ic, 4 + (k * 11) % 25, 8 + (k * 7) % 20, 2 + k % 2, t, o());
      break;
    case 5:
      for (int k = 0; k < 3; ++k) {
        drop_shape(ic, 7 + k * 9, 14 + (k % 2) * 9, 4, t, o());
        cross_shape(ic, 7 + k * 9, 15 + (k % 2) * 9, 2, 1, {"grey", 0, 2}, -1);
      }
      break;
    case 6:
      glow(ic, 16, 16, 14, holy, 60);
      cross_shape(ic, 16, 16, 8, 5, {"grey", 0, 6}, o());
      for (int k = 0; k < 4; ++k) {
        const int x = k % 2 ? 27 : 5, y = k < 2 ? 6 : 25;
        sphere(ic, x, y, 2, t, o());
      }
      break;
  }
}

// Claws of light cutting: 1..3 slashes, 4 slashes and blood for everyone.
void slashes(const Icon &ic, const Tone &t, int variant) {
  const int n = variant > 3 ? 3 : variant;
  for (int k = 0; k < n; ++k) {
    const int dx = (k - (n - 1) / 2.0) * 7;
    streak(ic, 8 + dx, 27, 22 + dx, 4, 4, t, o());
  }
  drop_shape(ic, 25, 26, 3, blood, o());
  if (variant == 4) {
    drop_shape(ic, 5, 9, 2, blood, o());
    drop_shape(ic, 27, 12, 2, blood, o());
  }
}

// Blood: 0 boiling in its drop, 1 a pool and its splash.
void blood_magic(const Icon &ic, const Tone &t, int variant) {
  if (variant == 0) {
    glow(ic, 16, 18, 14, ember, 80);
    drop_shape(ic, 16, 19, 9, t, o());
    for (int k = 0; k < 4; ++k) ring(ic, 12 + k * 3, 6 + (k % 2) * 3, 1, 1, colour_of("warm", 2));
    return;
  }
  BITMAP *m = new_mask();
  ellipsefill(m, 16, 24, 14, 5, 1);
  fill_mask(ic, t, 10, 20, 40, 230, o());
  for (int k = 0; k < 5; ++k) {
    const double a = pi + k * pi / 4;
    drop_shape(ic, 16 + static_cast<int>(std::cos(a) * 11), 16 + static_cast<int>(std::sin(a) * 10), 2, t, o());
  }
}

void hands(const Icon &ic, const Tone &t, int variant) {
  glow(ic, 16, 10, 15, t, 90);
  hand_shape(ic, 17, 14, variant == 3 ? shadow : skin, o());
  for (int k = 0; k < 4; ++k) {
    const int x = 12 + k * 3 + (k > 1 ? 1 : 0);
    if (variant == 0) flame(ic, x + 1, 6, 4, 6, t, k);
    else sparkle(ic, x + 1, 3 + (k % 2) * 2, bright(t));
  }
}

void weapon(const Icon &ic, const Tone &t, int) {
  glow(ic, 18, 13, 15, t, 90);
  sword_shape(ic, steel, o());
  for (int k = 0; k < 4; ++k) sparkle(ic, 12 + k * 4 + (k % 2) * 3, 14 - k * 4 - (k % 2) * 3, bright(t));
}

// Arms: 0 a strong fist, 1 one that fails.
void arm(const Icon &ic, const Tone &t, int variant) {
  if (variant == 0) glow(ic, 16, 14, 15, holy, 70);
  // A flexed arm: the upper arm across, the forearm up, the fist on top.
  BITMAP *m = new_mask();
  ellipsefill(m, 10, 23, 8, 5, 1);   // upper arm
  circlefill(m, 11, 20, 5, 1);       // the muscle
  ellipsefill(m, 19, 15, 4, 8, 1);   // forearm
  circlefill(m, 20, 6, 5, 1);        // fist
  fill_mask(ic, skin, 14, 3, 0, 220, o());
  bar(ic, 17, 5, 23, 5, 1, colour_of("skin", 9));
  bar(ic, 17, 8, 23, 8, 1, colour_of("skin", 9));
  if (variant == 1) {
    const int down[] = {27, 5, 27, 24};
    zigzag(ic, down, 2, 3, shadow, o());
    triangle(ic.sheet, ic.ox + 23, ic.oy + 22, ic.ox + 31, ic.oy + 22, ic.ox + 27, ic.oy + 29, colour_of("purple", 8));
  }
}

// Hearts: 0 numbed pain, 1 doubly numbed, 2 charmed, 3 regenerating.
void heart(const Icon &ic, const Tone &t, int variant) {
  glow(ic, 16, 16, 14, t, 60);
  if (variant == 1) {
    heart_shape(ic, 11, 12, 6, t, o());
    heart_shape(ic, 20, 20, 7, t, o());
    return;
  }
  heart_shape(ic, 16, 16, 9, t, o());
  if (variant == 0) cross_shape(ic, 16, 14, 3, 2, {"grey", 0, 2}, -1);
  if (variant == 2) {
    sparkle(ic, 6, 6, colour_of("grey", 0));
    sparkle(ic, 26, 8, colour_of("grey", 0));
  }
  if (variant == 3) {
    ring(ic, 16, 16, 14, 14, colour_of("green", 3));
    triangle(ic.sheet, ic.ox + 27, ic.oy + 12, ic.ox + 31, ic.oy + 18, ic.ox + 24, ic.oy + 18, colour_of("green", 3));
  }
}

void ankh(const Icon &ic, const Tone &t, int) {
  glow(ic, 16, 14, 15, t, 90);
  BITMAP *m = new_mask();
  ellipsefill(m, 16, 8, 5, 6, 1);
  ellipsefill(m, 16, 8, 2, 3, 0);
  rectfill(m, 7, 14, 25, 17, 1);
  rectfill(m, 14, 14, 18, 29, 1);
  fill_mask(ic, t, 12, 3, 0, 200, o());
}

// --- the mind -----------------------------------------------------------------

// A head and what befalls it: 0 confusion, 1 stars, 2 terror, 3 a clear
// light, 4 rage, 5 confusion for many, 6 hallucination.
void head(const Icon &ic, const Tone &t, int variant) {
  if (variant == 3) glow(ic, 16, 12, 14, holy, 90);
  if (variant == 4) glow(ic, 16, 12, 14, blood, 90);
  if (variant == 5) {
    for (int k = 0; k < 3; ++k) spiral(ic, 6 + k * 10, 7 + (k % 2) * 3, 4, bright(t));
  }
  head_shape(ic, 16, 14, variant == 4 ? Tone{"red", 6, 15} : t, o());
  switch (variant) {
    case 0: spiral(ic, 16, 13, 6, colour_of("yellow", 13)); break;
    case 1:
      for (int k = 0; k < 4; ++k) {
        const double a = pi + k * pi / 3;
        star_shape(ic, 16 + static_cast<int>(std::cos(a) * 11), 9 + static_cast<int>(std::sin(a) * 6), 3, 1, 5,
                   shock, o());
      }
      break;
    case 2:
      ellipsefill(ic.sheet, ic.ox + 16, ic.oy + 17, 2, 3, o());
      circlefill(ic.sheet, ic.ox + 13, ic.oy + 11, 1, colour_of("grey", 0));
      circlefill(ic.sheet, ic.ox + 19, ic.oy + 11, 1, colour_of("grey", 0));
      break;
    case 3: sparkle(ic, 16, 12, colour_of("grey", 0)); break;
    case 4:
      bar(ic, 11, 10, 14, 12, 1, colour_of("warm", 2));
      bar(ic, 21, 10, 18, 12, 1, colour_of("warm", 2));
      break;
    case 5: break;
    case 6:
      for (int k = 0; k < 3; ++k) ring(ic, 16, 13, 3 + k * 3, 3 + k * 3, colour_of(k % 2 ? "green" : "red", 3));
      break;
  }
}

void moon(const Icon &ic, const Tone &t, int) {
  glow(ic, 12, 14, 12, t, 70);
  BITMAP *m = new_mask();
  circlefill(m, 12, 15, 9, 1);
  circlefill(m, 16, 12, 8, 0);
  fill_mask(ic, holy, 5, 10, 0, 150, o());
  // Z z
  bar(ic, 18, 18, 25, 18, 1, colour_of("grey", 1));
  bar(ic, 25, 18, 18, 25, 1, colour_of("grey", 1));
  bar(ic, 18, 25, 25, 25, 1, colour_of("grey", 1));
  bar(ic, 24, 6, 28, 6, 1, colour_of("grey", 3));
  bar(ic, 28, 6, 24, 10, 1, colour_of("grey", 3));
  bar(ic, 24, 10, 28, 10, 1, colour_of("grey", 3));
}

void hourglass(const Icon &ic, const Tone &t, int) {
  BITMAP *m = new_mask();
  triangle(m, 8, 5, 24, 5, 16, 16, 1);
  triangle(m, 8, 27, 24, 27, 16, 16, 1);
  fill_mask(ic, {"ice", 0, 6}, 10, 5, 0, 120, o());
  BITMAP *s = new_mask();
  triangle(s, 11, 9, 21, 9, 16, 15, 1);
  triangle(s, 11, 27, 21, 27, 16, 22, 1);
  fill_mask(ic, {"sand", 1, 10}, 12, 9, 0, 200, -1);
  bar(ic, 6, 3, 26, 3, 2, colour_of("brown", 8));
  bar(ic, 6, 28, 26, 28, 2, colour_of("brown", 8));
}

// Boots: 0 winged for speed, 1 frozen into ice.
void boot(const Icon &ic, const Tone &t, int variant) {
  if (variant == 1) glow(ic, 16, 20, 14, cold, 100);
  BITMAP *m = new_mask();
  rectfill(m, 10, 6, 17, 22, 1);
  ellipsefill(m, 18, 24, 9, 4, 1);
  fill_mask(ic, {"brown", 2, 13}, 10, 6, 0, 220, o());
  if (variant == 0) {
    BITMAP *w = new_mask();
    triangle(w, 9, 10, 1, 4, 3, 14, 1);
    triangle(w, 9, 14, 0, 12, 3, 18, 1);
    fill_mask(ic, {"grey", 0, 6}, 2, 6, 0, 150, o());
    for (int k = 0; k < 3; ++k) bar(ic, 22, 8 + k * 4, 30, 8 + k * 4, 1, bright(t));
  } else {
    for (int y = 14; y < 29; ++y)
      for (int x = 5; x < 29; ++x)
        if ((x * 3 + y * 5) % 7 == 0) ic.put(x, y, colour_of("ice", 1));
    ring(ic, 16, 22, 13, 8, colour_of("ice", 2));
  }
}

void feather(const Icon &ic, const Tone &t, int) {
  glow(ic, 16, 14, 15, t, 60);
  BITMAP *m = new_mask();
  ellipsefill(m, 18, 12, 5, 10, 1);
  fill_mask(ic, {"grey", 0, 6}, 16, 3, 0, 160, o());
  bar(ic, 12, 28, 21, 4, 1, colour_of("grey", 8));
  for (int k = 0; k < 3; ++k) bar(ic, 6 + k * 3, 28, 10 + k * 3, 24, 1, bright(t));
}

void invisible_figure(const Icon &ic, const Tone &t, int) {
  BITMAP *m = new_mask();
  circlefill(m, 16, 8, 5, 1);
  int body[] = {8, 30, 10, 15, 16, 13, 22, 15, 24, 30};
  polygon(m, 5, body, 1);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      if (m->line[y][x] && (x + y) % 3 == 0) ic.put(x, y, (x + y) % 2 ? bright(t) : mid(t));
}

// --- sight and hearing -------------------------------------------------------------

// Eyes: 0 seeing the unseen, 1 blinded, 2 opening, 3 blurred (or another shape).
void eye(const Icon &ic, const Tone &t, int variant) {
  if (variant == 2) glow(ic, 16, 16, 15, holy, 90);
  eye_shape(ic, 16, 16, 12, t, o());
  switch (variant) {
    case 0:
      for (int k = 0; k < 5; ++k) ic.put(5 + k * 5, 27, bright(t)), ic.put(5 + k * 5, 5, bright(t));
      break;
    case 1: bar(ic, 4, 4, 28, 28, 3, colour_of("red", 6)); break;
    case 2:
      for (int k = 0; k < 5; ++k) {
        const double a = pi + 0.3 + k * (pi - 0.6) / 4;
        bar(ic, 16 + static_cast<int>(std::cos(a) * 11), 16 + static_cast<int>(std::sin(a) * 9),
            16 + static_cast<int>(std::cos(a) * 15), 16 + static_cast<int>(std::sin(a) * 14), 1, colour_of("gold", 1));
      }
      break;
    case 3: spiral(ic, 16, 16, 9, colour_of("purple", 2)); break;
  }
}

void ear(const Icon &ic, const Tone &t, int) {
  BITMAP *m = new_mask();
  ellipsefill(m, 12, 15, 7, 10, 1);
  ellipsefill(m, 13, 14, 3, 6, 0);
  rectfill(m, 12, 19, 16, 27, 1);
  fill_mask(ic, skin, 6, 6, 10, 200, o());
  for (int k = 0; k < 3; ++k) ring(ic, 18, 15, 5 + k * 4, 6 + k * 4, k == 0 ? bright(t) : mid(t));
}

void magnifier(const Icon &ic, const Tone &t, int) {
  BITMAP *m = new_mask();
  rectfill(m, 4, 6, 20, 26, 1);
  fill_mask(ic, {"sand", 0, 8}, 4, 6, 0, 120, o());
  for (int k = 0; k < 4; ++k) bar(ic, 7, 10 + k * 4, 16, 10 + k * 4, 1, colour_of("brown", 10));
  bar(ic, 22, 22, 29, 29, 3, colour_of("brown", 9));
  ring(ic, 19, 17, 7, 7, o());
  ring(ic, 19, 17, 6, 6, colour_of("gold", 3));
  sphere(ic, 19, 17, 5, {"ice", 0, 6}, -1);
}

void target(const Icon &ic, const Tone &t, int) {
  ring(ic, 16, 16, 12, 12, bright(t));
  ring(ic, 16, 16, 8, 8, mid(t));
  ring(ic, 16, 16, 4, 4, bright(t));
  bar(ic, 16, 1, 16, 30, 1, colour_of("grey", 2));
  bar(ic, 1, 16, 30, 16, 1, colour_of("grey", 2));
  sphere(ic, 16, 16, 2, blood, -1);
}

// --- light --------------------------------------------------------------------

// Light: 0 a blessing's halo, 1 a lamp, 2 a flare, 3 a great flare, 4 the divine.
void light(const Icon &ic, const Tone &t, int variant) {
  const int r = variant == 3 ? 15 : variant == 2 ? 10 : 13;
  glow(ic, 16, 16, r + 1, t, 100);
  switch (variant) {
    case 0:
      ring(ic, 16, 9, 9, 3, colour_of("gold", 1));
      ring(ic, 16, 9, 8, 2, colour_of("gold", 3));
      for (int k = 0; k < 3; ++k) bar(ic, 10 + k * 6, 15, 8 + k * 8, 28, 1, colour_of("gold", 2));
      break;
    case 1:
      sphere(ic, 16, 14, 7, {"yellow", 15, 11}, o());
      bar(ic, 12, 23, 20, 23, 2, colour_of("brown", 9));
      bar(ic, 13, 26, 19, 26, 2, colour_of("brown", 11));
      break;
    case 2:
    case 3:
      star_shape(ic, 16, 16, variant == 3 ? 14 : 10, variant == 3 ? 4 : 3, variant == 3 ? 8 : 4, t, o());
      break;
    case 4:
      sphere(ic, 16, 16, 8, t, o());
      cross_shape(ic, 16, 16, 5, 2, {"grey", 0, 2}, -1);
      for (int k = 0; k < 8; ++k) {
        const double a = k * pi / 4;
        bar(ic, 16 + static_cast<int>(std::cos(a) * 10), 16 + static_cast<int>(std::sin(a) * 10),
            16 + static_cast<int>(std::cos(a) * 14), 16 + static_cast<int>(std::sin(a) * 14), 1, bright(t));
      }
      break;
  }
}

void rainbow(const Icon &ic, const Tone &, int) {
  const char *ramps[] = {"red", "warm", "yellow", "green", "blue", "purple"};
  const int shades[] = {4, 8, 13, 5, 3, 4};
  for (int k = 0; k < 6; ++k) {
    const double a = -pi / 2 - 0.7 + k * 0.28;
    bar(ic, 4, 28, 4 + static_cast<int>(std::cos(a + pi) * -26), 28 + static_cast<int>(std::sin(a) * 26), 2,
        colour_of(ramps[k], shades[k]));
  }
  sphere(ic, 4, 28, 3, {"grey", 0, 5}, o());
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

// --- moving ------------------------------------------------------------------------

// Portals: 0 a blink, 1 a caster going, 2 another sent between two, 3 many
// blinking, 4 the ripple of reality.
void portal(const Icon &ic, const Tone &t, int variant) {
  auto gate = [&](int cx, int cy, int rx, int ry) {
    for (int k = 0; k < 3; ++k) ring(ic, cx, cy, rx - k * 2, ry - k * 2, colour_of(t.ramp, t.light + k * 3));
  };
  switch (variant) {
    case 0:
      gate(22, 16, 7, 11);
      for (int k = 0; k < 4; ++k) ic.put(3 + k * 3, 22 - k * 2, bright(t));
      triangle(ic.sheet, ic.ox + 13, ic.oy + 11, ic.ox + 16, ic.oy + 16, ic.ox + 11, ic.oy + 16, bright(t));
      break;
    case 1:
      glow(ic, 16, 16, 14, t, 70);
      gate(16, 16, 10, 14);
      head_shape(ic, 16, 13, {"night", 10, 2}, -1);
      break;
    case 2:
      gate(8, 16, 5, 9);
      gate(24, 16, 5, 9);
      bar(ic, 10, 8, 22, 8, 1, colour_of("grey", 2));
      triangle(ic.sheet, ic.ox + 21, ic.oy + 5, ic.ox + 25, ic.oy + 8, ic.ox + 21, ic.oy + 11, colour_of("grey", 2));
      break;
    case 3:
      gate(8, 9, 5, 7);
      gate(24, 11, 5, 7);
      gate(15, 23, 5, 7);
      break;
    case 4:
      for (int k = 0; k < 5; ++k) ring(ic, 16, 16, 3 + k * 3, 2 + k * 2, colour_of(t.ramp, t.light + k * 2));
      break;
  }
}

void transfer(const Icon &ic, const Tone &t, int) {
  BITMAP *m = new_mask();
  arc(m, 16, 16, itofix(140), itofix(250), 11, 1);
  arc(m, 16, 16, itofix(140), itofix(250), 10, 1);
  arc(m, 16, 16, itofix(12), itofix(122), 11, 1);
  arc(m, 16, 16, itofix(12), itofix(122), 10, 1);
  triangle(m, 21, 4, 27, 7, 21, 11, 1);
  triangle(m, 11, 21, 5, 24, 11, 28, 1);
  fill_mask(ic, t, 10, 4, 0, 150, o());
  sphere(ic, 7, 8, 3, skin, o());
  sphere(ic, 25, 24, 3, skin, o());
}

void gate(const Icon &ic, const Tone &t, int) {
  glow(ic, 16, 17, 12, t, 100);
  BITMAP *m = new_mask();
  rectfill(m, 4, 8, 27, 30, 1);
  ellipsefill(m, 16, 9, 11, 7, 1);
  ellipsefill(m, 16, 13, 6, 5, 0);
  rectfill(m, 10, 13, 22, 30, 0);
  fill_mask(ic, stone, 5, 3, 0, 220, o());
  for (int y = 10; y < 30; ++y)
    for (int x = 11; x < 22; ++x)
      if ((x + y * 2) % 5 == 0) ic.put(x, y, bright(t));
}

void cage(const Icon &ic, const Tone &t, int) {
  for (int k = 0; k < 5; ++k) bar(ic, 6 + k * 5, 5, 6 + k * 5, 28, 2, colour_of("grey", 5));
  bar(ic, 4, 4, 28, 4, 2, colour_of("grey", 8));
  bar(ic, 4, 29, 28, 29, 2, colour_of("grey", 8));
  for (int k = 0; k < 5; ++k) ic.put(6 + k * 5, 6 + k, colour_of("grey", 1));
}

// --- summoning ------------------------------------------------------------------

// A rune circle and who answers: 0 a small beast, 1 the dead, 2 a demon,
// 3 an elemental, 4 a great beast, 5 a nocym, 6 a golem, 7 a behemoth.
void summon(const Icon &ic, const Tone &t, int variant) {
  glow(ic, 16, 22, 14, t, 70);
  BITMAP *m = new_mask();
  ellipsefill(m, 16, 25, 14, 5, 1);
  ellipsefill(m, 16, 25, 11, 3, 0);
  fill_mask(ic, t, 4, 20, 0, 120, -1);
  switch (variant) {
    case 0: {
      // A paw: the pad and four toes.
      BITMAP *p = new_mask();
      ellipsefill(p, 16, 16, 5, 4, 1);
      const int toes[4][2] = {{9, 10}, {13, 6}, {19, 6}, {23, 10}};
      for (const auto &toe : toes) ellipsefill(p, toe[0], toe[1], 2, 3, 1);
      fill_mask(ic, {"brown", 6, 15}, 10, 4, 10, 200, o());
      break;
    }
    case 4: {
      // A bear's head with its round ears and snout.
      BITMAP *b = new_mask();
      circlefill(b, 16, 13, 8, 1);
      circlefill(b, 9, 6, 3, 1);
      circlefill(b, 23, 6, 3, 1);
      fill_mask(ic, earth, 10, 5, 20, 210, o());
      ellipsefill(ic.sheet, ic.ox + 16, ic.oy + 16, 4, 3, colour_of("sand", 3));
      circlefill(ic.sheet, ic.ox + 16, ic.oy + 15, 1, dark_outline());
      ic.put(12, 11, dark_outline());
      ic.put(20, 11, dark_outline());
      break;
    }
    case 1: skull_shape(ic, 16, 13, 6, bone, o()); break;
    case 2: {
      head_shape(ic, 16, 11, {"red", 6, 15}, o());
      BITMAP *h = new_mask();
      triangle(h, 9, 6, 12, 8, 6, 0, 1);
      triangle(h, 23, 6, 20, 8, 26, 0, 1);
      fill_mask(ic, bone, 6, 0, 20, 150, o());
      break;
    }
    case 3:
      flame(ic, 11, 21, 8, 14, fire, 2);
      drop_shape(ic, 21, 17, 4, water, o());
      break;
    case 5: eye_shape(ic, 16, 13, 10, mind, o()); break;
    case 6: {
      BITMAP *g = new_mask();
      rectfill(g, 9, 4, 23, 20, 1);
      fill_mask(ic, stone, 9, 4, 0, 210, o());
      rectfill(ic.sheet, ic.ox + 11, ic.oy + 9, ic.ox + 14, ic.oy + 11, colour_of("warm", 3));
      rectfill(ic.sheet, ic.ox + 18, ic.oy + 9, ic.ox + 21, ic.oy + 11, colour_of("warm", 3));
      break;
    }
    case 7: {
      head_shape(ic, 16, 12, earth, o());
      BITMAP *h = new_mask();
      arc(h, 8, 10, itofix(40), itofix(128), 8, 1);
      arc(h, 8, 11, itofix(40), itofix(128), 8, 1);
      arc(h, 24, 10, itofix(0), itofix(88), 8, 1);
      arc(h, 24, 11, itofix(0), itofix(88), 8, 1);
      fill_mask(ic, bone, 8, 2, 20, 150, o());
      break;
    }
  }
}

// --- death ------------------------------------------------------------------------

// 0 death itself, 1 the undead turned, 2 a cursed afterlife, 3 a finger
// that kills, 4 the dead raised, 5 life drained, 6 the end of all.
void death(const Icon &ic, const Tone &t, int variant) {
  switch (variant) {
    case 0:
      glow(ic, 16, 15, 15, shadow, 100);
      skull_shape(ic, 16, 14, 9, bone, o());
      break;
    case 1:
      glow(ic, 16, 15, 16, holy, 100);
      skull_shape(ic, 16, 15, 7, bone, o());
      for (int k = 0; k < 6; ++k) {
        const double a = pi + 0.2 + k * (pi - 0.4) / 5;
        bar(ic, 16 + static_cast<int>(std::cos(a) * 11), 15 + static_cast<int>(std::sin(a) * 11),
            16 + static_cast<int>(std::cos(a) * 15), 15 + static_cast<int>(std::sin(a) * 15), 1, colour_of("gold", 0));
      }
      break;
    case 2: {
      glow(ic, 16, 16, 15, blood, 80);
      skull_shape(ic, 16, 16, 7, bone, o());
      BITMAP *h = new_mask();
      triangle(h, 8, 10, 12, 10, 5, 1, 1);
      triangle(h, 24, 10, 20, 10, 27, 1, 1);
      fill_mask(ic, {"red", 4, 15}, 6, 1, 0, 200, o());
      break;
    }
    case 3: {
      const int ray[] = {15, 12, 22, 19, 29, 29};
      zigzag(ic, ray, 3, 2, shadow, -1);
      BITMAP *m = new_mask();
      ellipsefill(m, 8, 8, 6, 5, 1);
      rectfill(m, 8, 5, 18, 8, 1);
      fill_mask(ic, skin, 4, 4, 10, 200, o());
      glow(ic, 25, 25, 6, mind, 100);
      break;
    }
    case 4: {
      BITMAP *g = new_mask();
      rectfill(g, 1, 25, 30, 30, 1);
      fill_mask(ic, earth, 1, 25, 120, 230, -1);
      BITMAP *m = new_mask();
      rectfill(m, 14, 12, 18, 27, 1);
      for (int f = 0; f < 4; ++f) rectfill(m, 10 + f * 3, 4 + (f % 3 ? 0 : 3), 11 + f * 3, 13, 1);
      fill_mask(ic, bone, 12, 4, 0, 170, o());
      break;
    }
    case 5:
      heart_shape(ic, 10, 12, 7, blood, o());
      for (int k = 0; k < 5; ++k) ic.put(16 + k * 3, 16 + k * 2, colour_of("red", 4 + k));
      sphere(ic, 26, 26, 4, shadow, o());
      break;
    case 6:
      glow(ic, 16, 16, 16, fire, 100);
      flame(ic, 16, 31, 30, 30, fire, 4);
      skull_shape(ic, 16, 15, 6, bone, o());
      break;
  }
}

// --- undoing magic ------------------------------------------------------------

// 0 a rune broken, 1 many broken, 2 magic forbidden, 3 a curse lifted.
void unmake(const Icon &ic, const Tone &t, int variant) {
  auto broken = [&](int cx, int cy, int r) {
    rune_circle(ic, cx, cy, r, bright(t));
    bar(ic, cx - r, cy + r / 3, cx + r, cy - r / 3, 2, dark_outline());
  };
  switch (variant) {
    case 0: glow(ic, 16, 16, 15, t, 60), broken(16, 16, 12); break;
    case 1: broken(9, 10, 7), broken(23, 12, 7), broken(15, 24, 6); break;
    case 2:
      rune_circle(ic, 16, 16, 12, bright(t));
      bar(ic, 5, 5, 27, 27, 3, colour_of("red", 5));
      break;
    case 3: {
      for (int k = 0; k < 3; ++k) ring(ic, 8 + k * 7, 16 + (k % 2 ? 0 : 1), 4, 3, colour_of("grey", 5));
      bar(ic, 22, 8, 28, 24, 2, colour_of("gold", 2));
      glow(ic, 16, 16, 15, holy, 50);
      break;
    }
  }
}

// Magic for items (Recharge Wand, the enchantments, Duplicate Item; Slime
// Breath shares the cell): a wand whose tip sparkles.
void wand(const Icon &ic, const Tone &t, int) {
  glow(ic, 22, 9, 11, t, 90);
  bar(ic, 6, 27, 21, 10, 3, colour_of("brown", 6));
  bar(ic, 6, 27, 21, 10, 1, colour_of("brown", 2));
  star_shape(ic, 23, 8, 6, 2, 4, holy, o());
  sparkle(ic, 10, 8, bright(t));
  sparkle(ic, 27, 20, bright(t));
}

void mushroom(const Icon &ic, const Tone &t, int) {
  BITMAP *m = new_mask();
  ellipsefill(m, 16, 13, 12, 8, 1);
  rectfill(m, 4, 13, 28, 15, 0);
  fill_mask(ic, rose, 8, 6, 0, 200, o());
  BITMAP *s = new_mask();
  rectfill(s, 13, 14, 19, 28, 1);
  fill_mask(ic, {"sand", 0, 8}, 13, 14, 0, 150, o());
  for (int k = 0; k < 4; ++k) circlefill(ic.sheet, ic.ox + 9 + k * 5, ic.oy + 9 + (k % 2) * 2, 1, colour_of("grey", 0));
  for (int k = 0; k < 3; ++k) ring(ic, 16, 16, 14 + k, 14 + k, colour_of(k == 1 ? "green" : "purple", 3));
}

void heroism(const Icon &ic, const Tone &t, int) {
  glow(ic, 16, 14, 16, t, 100);
  BITMAP *m = new_mask();
  circlefill(m, 16, 14, 9, 1);
  rectfill(m, 6, 14, 26, 22, 1);
  fill_mask(ic, steel, 9, 6, 0, 200, o());
  rectfill(ic.sheet, ic.ox + 10, ic.oy + 14, ic.ox + 22, ic.oy + 16, dark_outline());
  rectfill(ic.sheet, ic.ox + 15, ic.oy + 14, ic.ox + 17, ic.oy + 22, colour_of("grey", 4));
  // A plume and laurels.
  BITMAP *p = new_mask();
  ellipsefill(p, 16, 4, 3, 4, 1);
  fill_mask(ic, blood, 14, 0, 0, 200, o());
  for (int k = 0; k < 3; ++k) {
    ic.put(5 + k, 26 - k * 2, colour_of("green", 5));
    ic.put(26 - k, 26 - k * 2, colour_of("green", 5));
  }
}

struct IconRow {
  int32_t spell;
  Motif motif;
  const Tone *tone;
  int variant;
};

// Every spell's picture. A spell missing here would leave its cell empty
// (the content tests find it).
const IconRow icon_rows[] = {
    {SPELL_FIRE_DART, dart, &fire, 0},
    {SPELL_FIRE_SHIELD, shield, &fire, 0},
    {SPELL_CREATE_FIRE, fire_row, &fire, 2},
    {SPELL_FIREBOLT, bolt, &fire, 0},
    {SPELL_FIREBALL, ball, &fire, 0},
    {SPELL_FIRE_WALL, fire_row, &fire, 0},
    {SPELL_COLD_DART, dart, &cold, 0},
    {SPELL_COLD_SHIELD, shield, &cold, 1},
    {SPELL_CREATE_ICE, ground, &cold, 0},
    {SPELL_COLD_BOLT, bolt, &cold, 0},
    {SPELL_COLD_BALL, ball, &cold, 0},
    {SPELL_SHOCK_DART, dart, &shock, 0},
    {SPELL_SHOCK_SHIELD, shield, &shock, 2},
    {SPELL_SHOCK_BOLT, bolt, &shock, 0},
    {SPELL_SHOCK_BALL, ball, &shock, 0},
    {SPELL_CONFUSE_MONSTER, head, &mind, 0},
    {SPELL_STUN_MONSTER, head, &mind, 1},
    {SPELL_BLINK, portal, &mana, 0},
    {SPELL_SUMMON_MINOR_ANIMAL, summon, &leaf, 0},
    {SPELL_CREATE_WEB, web, &bone, 0},
    {SPELL_POISON_CLOUD, cloud, &poison, 0},
    {SPELL_FIRE_STORM, storm, &fire, 0},
    {SPELL_ICE_STORM, storm, &cold, 1},
    {SPELL_SUMMON_UNDEAD, summon, &shadow, 1},
    {SPELL_SUMMON_DEMON, summon, &blood, 2},
    {SPELL_CREATE_FOOD, food, &holy, 0},
    {SPELL_SUMMON_ELEMENTAL, summon, &mana, 3},
    {SPELL_HEAL_MINOR_WOUNDS, heal, &leaf, 1},
    {SPELL_CURE_BLEEDING, drops, &blood, 0},
    {SPELL_AWAKEN, eye, &holy, 2},
    {SPELL_WEAKEN_POISON, drops, &poison, 1},
    {SPELL_REGENERATION, heart, &leaf, 3},
    {SPELL_HEAL_SERIOUS_WOUNDS, heal, &leaf, 2},
    {SPELL_NEUTRALISE_POISON, drops, &poison, 2},
    {SPELL_HEAL_CRITICAL_WOUNDS, heal, &leaf, 3},
    {SPELL_RESURRECT, ankh, &holy, 0},
    {SPELL_CAUSE_MINOR_WOUND, slashes, &shadow, 1},
    {SPELL_TURN_UNDEAD, death, &holy, 1},
    {SPELL_HAEMOPHILIA, drops, &blood, 3},
    {SPELL_CAUSE_SERIOUS_WOUND, slashes, &shadow, 2},
    {SPELL_PARALYSIS, cage, &steel, 0},
    {SPELL_BLOOD_BOIL, blood_magic, &blood, 0},
    {SPELL_APOCALYPSE, death, &fire, 6},
    {SPELL_HOLY_SHIELD, shield, &holy, 3},
    {SPELL_GIANT_STRENGTH, arm, &holy, 0},
    {SPELL_ANESTHESIA, heart, &cold, 0},
    {SPELL_GREAT_ANESTHESIA, heart, &cold, 1},
    {SPELL_INVISIBILITY, invisible_figure, &cold, 0},
    {SPELL_LIGHTNING, lightning, &shock, 0},
    {SPELL_INFERNO, fire_great, &fire, 0},
    {SPELL_CREATE_WALL, stone_wall, &stone, 0},
    {SPELL_FEAR, head, &bone, 2},
    {SPELL_MAGIC_ARMOUR, armour, &mana, 0},
    {SPELL_IDENTIFY, magnifier, &holy, 0},
    {SPELL_CAUSE_CRITICAL_WOUND, slashes, &shadow, 3},
    {SPELL_BLESS, light, &holy, 0},
    {SPELL_BURNING_HANDS, hands, &fire, 0},
    {SPELL_WEAKNESS, arm, &shadow, 1},
    {SPELL_SLOW_MONSTER, hourglass, &cold, 0},
    {SPELL_HASTE, boot, &shock, 0},
    {SPELL_DISPEL, unmake, &mana, 0},
    {SPELL_NALLEMORPH, eye, &mind, 3},
    {SPELL_ICY_HANDS, hands, &cold, 1},
    {SPELL_SHOCKY_HANDS, hands, &shock, 2},
    {SPELL_FIRE_WEAPON, weapon, &fire, 0},
    {SPELL_ICE_WEAPON, weapon, &cold, 0},
    {SPELL_SHOCK_WEAPON, weapon, &shock, 0},
    {SPELL_MANA_SHIELD, shield, &mana, 4},
    {SPELL_PRECISION, target, &holy, 0},
    {SPELL_TRANSFER, transfer, &mana, 0},
    {SPELL_ROOTS, roots, &earth, 0},
    {SPELL_CHAIN_LIGHTNING, lightning, &shock, 1},
    {SPELL_CREATE_GREAT_WALL, stone_wall, &stone, 1},
    {SPELL_DRAIN_LIFE, death, &blood, 5},
    {SPELL_CREATE_WATER, ground, &water, 1},
    {SPELL_LAND_TO_MUD, ground, &earth, 2},
    {SPELL_UNCURSE, unmake, &holy, 3},
    {SPELL_ANTI_MAGIC, unmake, &mana, 2},
    {SPELL_LEVITATION, feather, &cold, 0},
    {SPELL_BLINDNESS, eye, &mana, 1},
    {SPELL_LIGHTNING_BOLT, lightning, &shock, 2},
    {SPELL_FLAME_WAVE, fire_great, &fire, 1},
    {SPELL_FROZEN_LEGS, boot, &cold, 1},
    {SPELL_HEATBURST, fire_great, &fire, 2},
    {SPELL_HEROISM, heroism, &holy, 0},
    {SPELL_SELF_TELEPORTATION, portal, &mana, 1},
    {SPELL_RECHARGE_WAND, wand, &mind, 0},
    {SPELL_DETECT_INVISIBLE, eye, &cold, 0},
    {SPELL_INJURIOUS_TOUCH, hands, &shadow, 3},
    {SPELL_MASS_HEAL, heal, &leaf, 4},
    {SPELL_CLEAR_MIND, head, &mind, 3},
    {SPELL_CURE_DISEASE, drops, &poison, 6},
    {SPELL_CHARM, heart, &rose, 2},
    {SPELL_TELEPORTATION, portal, &mana, 2},
    {SPELL_MASS_CURE, drops, &poison, 5},
    {SPELL_MASS_DISPEL, unmake, &mana, 1},
    {SPELL_SLEEP, moon, &mana, 0},
    {SPELL_NECROMANCY, death, &shadow, 4},
    {SPELL_BERSERK, head, &blood, 4},
    {SPELL_MASS_CONFUSION, head, &mind, 5},
    {SPELL_SUMMON_MAJOR_ANIMAL, summon, &leaf, 4},
    {SPELL_GATE_TRAVEL, gate, &mana, 0},
    {SPELL_ENCHANT_WEAPON, wand, &mind, 0},
    {SPELL_BLIZZARD, storm, &cold, 2},
    {SPELL_DIABOLIC_AFTERLIFE, death, &blood, 2},
    {SPELL_MASS_WOUND, slashes, &shadow, 4},
    {SPELL_HALLUCINATION, mushroom, &mind, 0},
    {SPELL_DEATH, death, &shadow, 0},
    {SPELL_MASS_HAEMOPHILIA, drops, &blood, 4},
    {SPELL_BALL_LIGHTNING, ball, &shock, 1},
    {SPELL_MASS_BLINK, portal, &mana, 3},
    {SPELL_CREATE_GREAT_FIRE, fire_row, &fire, 1},
    {SPELL_CREATE_GREAT_WEB, web, &bone, 1},
    {SPELL_REALITY_RIPPLE, portal, &mind, 4},
    {SPELL_DUPLICATE_ITEM, wand, &mind, 0},
    {SPELL_ENCHANT_ITEM, wand, &mind, 0},
    {SPELL_IMPRISON, cage, &steel, 0},
    {SPELL_MASS_IMPRISON, cage, &steel, 0},
    {SPELL_BLOODBATH, blood_magic, &blood, 1},
    {SPELL_FINGER_OF_DEATH, death, &shadow, 3},
    {SPELL_REPEL_UNDEAD, shield, &holy, 5},
    {SPELL_BOULDER, rock, &stone, 0},
    {SPELL_ANGLED_COLD_BALL, ball, &cold, 2},
    {SPELL_SLIME_BREATH, wand, &mind, 0},
    {SPELL_SUMMON_NOCYM, summon, &mind, 5},
    {SPELL_LIGHT, light, &holy, 1},
    {SPELL_FLARE, light, &shock, 2},
    {SPELL_GREATER_FLARE, light, &shock, 3},
    {SPELL_SUMMON_GOLEM, summon, &stone, 6},
    {SPELL_BLUR_VISION, eye, &mind, 3},
    {SPELL_SUMMON_BEHEMOTH, summon, &earth, 7},
    {SPELL_PRISMATIC_SPRAY, rainbow, &holy, 0},
    {SPELL_AURAL_PERCEPTION, ear, &holy, 0},
    {SPELL_DIVINE_LIGHT, light, &holy, 4},
    {SPELL_SEA_OF_FLAMES, ground, &fire, 3},
};

const IconRow *row_of(int spell) {
  for (const IconRow &row : icon_rows)
    if (row.spell == spell) return &row;
  return nullptr;
}

void paint_spell_icons(BITMAP *sheet) {
  game.init_spell_table();
  for (int p = 0; p < game.spell_count; ++p) {
    const SpellRecord &spell = spell_table[p];
    const IconRow *row = row_of(spell.spell_id);
    if (!row) continue;
    const Icon icon{sheet, 2 * spell.icon_x, 2 * spell.icon_y};
    plate(icon, spell.school == SCHOOL_PRAYER);
    row->motif(icon, *row->tone, row->variant);
  }
}

// The frame of a spell's cell in the menu (and of a portrait in party
// creation): a dark rim, where the highlight of the chosen cell is drawn,
// round a gold bevel and a dark well.
void paint_cell_frame(BITMAP *sheet) {
  constexpr int x0 = 1934, y0 = 366, size = 36;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) putpixel(sheet, x0 + x, y0 + y, colour_of("night", 1));
  rect(sheet, x0, y0, x0 + size - 1, y0 + size - 1, colour_of("night", 0));
  for (int k = 1; k < size - 1; ++k) {
    putpixel(sheet, x0 + k, y0 + 1, colour_of("gold", 3));
    putpixel(sheet, x0 + 1, y0 + k, colour_of("gold", 3));
    putpixel(sheet, x0 + k, y0 + size - 2, colour_of("gold", 11));
    putpixel(sheet, x0 + size - 2, y0 + k, colour_of("gold", 11));
  }
  for (int cx : {x0 + 1, x0 + size - 2})
    for (int cy : {y0 + 1, y0 + size - 2}) putpixel(sheet, cx, cy, colour_of("gold", 0));
}

void paint_spell_pictures(BITMAP *sheet) {
  paint_cell_frame(sheet);
  paint_spell_icons(sheet);
}

}  // namespace

SHEET_PAINTER(spell_pictures, 500, paint_spell_pictures);
