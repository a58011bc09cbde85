// The pictures of the battle's flights and effects on tamgraph, at the cells
// the battle view reads them from: the ice fragment of a Blizzard burst, the
// poison spore, the heads and trails of the three balls, the strips of the
// enchanted weapons' hits (the first fire frame is also the Inferno's big
// flame), the bits of blood a spray throws, and the sparks off bodies that
// do not bleed. Everything outside a shape stays transparent.
#include <cmath>

#include "art_tools.h"
#include "builder.h"

namespace {

constexpr double pi = 3.14159265358979;

double noise01(int x, int y, int seed) { return hash_noise(x, y, seed) / 255.0; }

// ---- the ice fragment and the spore ----

// A slanted shard of ice, lit at its upper left.
void ice_fragment(BITMAP *s, int x0, int y0) {
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 10; ++x) {
      const double u = (x - 4.5 + (y - 3.5) * 0.6) / 5.0, v = (y - 3.5) / 4.0;
      const double d = std::fabs(u) + std::fabs(v);
      if (d > 1.0) continue;
      put_shade(s, x0 + x, y0 + y, "ice", d > 0.75 ? 190 : 30 + static_cast<int>((u + v + 1) * 60));
    }
  putpixel(s, x0 + 3, y0 + 2, ramp_colour("grey", 0));
  putpixel(s, x0 + 4, y0 + 2, ramp_colour("ice", 0));
}

// A round pod with short spikes and pale specks of spores on it.
void spore(BITMAP *s, int x0, int y0) {
  const double c = 6.0;
  for (int k = 0; k < 8; ++k) {
    const double a = k * pi / 4 + 0.3;
    for (double r = 5.0; r <= 6.4; r += 0.7)
      putpixel(s, x0 + static_cast<int>(std::lround(c + std::cos(a) * r)),
               y0 + static_cast<int>(std::lround(c + std::sin(a) * r)), ramp_colour("moss", 6));
  }
  for (int y = 0; y < 13; ++y)
    for (int x = 0; x < 13; ++x) {
      const double dx = x - c, dy = y - c, d = std::sqrt(dx * dx + dy * dy);
      if (d > 4.9) continue;
      const int light = static_cast<int>((dx + dy) * 14);
      put_shade(s, x0 + x, y0 + y, "green", (d > 3.9 ? 210 : 90) + light + (hash_noise(x, y, 801) >> 4));
    }
  const int specks[][2] = {{4, 4}, {7, 3}, {8, 7}, {4, 8}, {6, 6}};
  for (const auto &p : specks) putpixel(s, x0 + p[0], y0 + p[1], ramp_colour("yellow", 12));
}

// ---- the balls ----

// A ball of fire: white-hot in the middle, licking red at the edge.
void fireball(BITMAP *s, int x0, int y0, int w, int h) {
  const double cx = (w - 1) / 2.0, cy = (h - 1) / 2.0, r = std::min(w, h) / 2.0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double dx = x - cx, dy = y - cy;
      const double a = std::atan2(dy, dx);
      const double edge = r * (0.82 + 0.18 * std::sin(a * 5 + 1.3)) - 0.5 + noise01(x, y, 811) * 0.8;
      const double d = std::sqrt(dx * dx + dy * dy);
      if (d > edge) continue;
      put_shade(s, x0 + x, y0 + y, "fire", static_cast<int>(d / edge * 270) - 20);
    }
}

// A ball of frost: a pale core, darker ice at the rim, glints of white.
void cold_ball(BITMAP *s, int x0, int y0, int side) {
  const double c = (side - 1) / 2.0, r = side / 2.0 - 0.3;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const double dx = x - c, dy = y - c, d = std::sqrt(dx * dx + dy * dy);
      if (d > r) continue;
      put_shade(s, x0 + x, y0 + y, "ice", static_cast<int>(d / r * 200) + static_cast<int>((dx + dy) * 5));
    }
  const int glints[][2] = {{4, 4}, {9, 6}, {6, 10}};
  for (const auto &g : glints) {
    putpixel(s, x0 + g[0], y0 + g[1], ramp_colour("grey", 0));
    putpixel(s, x0 + g[0] + 1, y0 + g[1], ramp_colour("ice", 1));
    putpixel(s, x0 + g[0], y0 + g[1] + 1, ramp_colour("ice", 1));
  }
}

// A ball of lightning: a white-cyan core in a violet haze, crackling.
void shock_ball(BITMAP *s, int x0, int y0, int side) {
  const double c = (side - 1) / 2.0, r = side / 2.0 - 0.3;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const double dx = x - c, dy = y - c, d = std::sqrt(dx * dx + dy * dy);
      if (d > r) continue;
      if (d < 2.2) putpixel(s, x0 + x, y0 + y, d < 1.2 ? ramp_colour("grey", 0) : ramp_colour("sea", 7));
      else if (hash_noise(x, y, 821) < 200) put_shade(s, x0 + x, y0 + y, "purple", static_cast<int>(d / r * 160) + 20);
    }
  // Crackles from the core out to the rim.
  for (int k = 0; k < 5; ++k) {
    double a = k * 2 * pi / 5 + 0.4, px = c, py = c;
    for (int step = 0; step < 6; ++step) {
      a += (hash_noise(k, step, 822) - 128) / 300.0;
      px += std::cos(a);
      py += std::sin(a);
      putpixel(s, x0 + static_cast<int>(std::lround(px)), y0 + static_cast<int>(std::lround(py)),
               step < 3 ? ramp_colour("sea", 7) : ramp_colour("purple", 1));
    }
  }
}

// A puff of the trail, fainter and smaller the older it is (age 0 newest).
void trail_puff(BITMAP *s, int x0, int y0, int age, const char *ramp, int base, int seed) {
  static const double radii[3] = {6.5, 4.8, 3.0};
  static const int density[3] = {230, 160, 110};
  const double r = radii[age];
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const double dx = x - 7.5, dy = y - 7.5, d = std::sqrt(dx * dx + dy * dy);
      if (d > r || hash_noise(x, y, seed + age) > density[age] - static_cast<int>(d / r * 60)) continue;
      put_shade(s, x0 + x, y0 + y, ramp, base + static_cast<int>(d / r * 120) + age * 30);
    }
}

// ---- the strips of the enchanted weapons ----

// A flame rising from the bottom of its box in three tongues, the middle
// one the tallest; tall 1 fills the box.
void flame(BITMAP *s, int x0, int y0, int w, int h, double tall, int seed) {
  struct Tongue {
    double centre, height, width;
  };
  const Tongue tongues[3] = {{0.0, 1.0, 0.62}, {-0.38, 0.62, 0.4}, {0.36, 0.74, 0.4}};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double u = (x - (w - 1) / 2.0) / (w / 2.0);
      double best = 2;  // the hottest a tongue makes this pixel, 2 for none
      for (const Tongue &g : tongues) {
        const double t = (h - 1 - y) / (h * tall * g.height);  // 0 at the foot, 1 at the tip
        if (t > 1) continue;
        const double sway = 0.14 * t * std::sin(t * 6 + seed + g.centre * 5);
        const double width = g.width * std::pow(1 - t, 1.1) * (0.75 + 1.1 * t) + noise01(x, y, seed) * 0.06;
        const double off = std::fabs(u - g.centre - sway);
        if (off > width) continue;
        best = std::min(best, off / width * 0.65 + t * 0.5);
      }
      if (best < 2) put_shade(s, x0 + x, y0 + y, "fire", static_cast<int>(best * 255) - 40);
    }
}

void fire_strip(BITMAP *s, int x0, int y0) {
  // Frame 0: the full flame, 29 x 26 from (3, 1); the Inferno's big flame too.
  flame(s, x0 + 3, y0 + 1, 29, 26, 1.0, 831);
  flame(s, x0 + 32 + 2, y0 + 2, 28, 28, 0.95, 832);
  flame(s, x0 + 64 + 4, y0 + 8, 24, 22, 0.9, 833);
  flame(s, x0 + 96 + 7, y0 + 16, 18, 14, 0.9, 834);
  // The last frame: embers and a wisp of smoke.
  for (int k = 0; k < 14; ++k) {
    const int ex = 128 + 6 + hash_noise(k, 1, 835) % 20, ey = 20 + hash_noise(k, 2, 835) % 10;
    putpixel(s, x0 + ex, y0 + ey, ramp_colour(k % 3 ? "fire" : "warm", k % 3 ? 5 + k % 3 : 12));
  }
  for (int k = 0; k < 10; ++k)
    putpixel(s, x0 + 128 + 14 + hash_noise(k, 3, 836) % 5, y0 + 6 + k, ramp_colour("grey", 9 + k % 3));
}

// A star of frost with its long arms `reach` pixels from the middle.
void frost_star(BITMAP *s, int cx, int cy, int reach, int arms, int seed) {
  for (int k = 0; k < arms; ++k) {
    const double a = k * 2 * pi / arms + 0.2;
    const int len = k % 2 ? reach * 2 / 3 : reach;
    for (int r = 0; r <= len; ++r) {
      const int px = cx + static_cast<int>(std::lround(std::cos(a) * r));
      const int py = cy + static_cast<int>(std::lround(std::sin(a) * r));
      putpixel(s, px, py, r < 2 ? ramp_colour("grey", 0) : ramp_colour("ice", 2 + r * 8 / (len + 1)));
      // Branches off the long arms.
      if (k % 2 == 0 && r > 2 && r % 3 == 0) {
        for (int side = -1; side <= 1; side += 2) {
          const double b = a + side * 0.8;
          putpixel(s, px + static_cast<int>(std::lround(std::cos(b) * 2)),
                   py + static_cast<int>(std::lround(std::sin(b) * 2)), ramp_colour("ice", 5 + (seed + r) % 3));
        }
      }
    }
  }
}

void ice_strip(BITMAP *s, int x0, int y0) {
  const int reach[4] = {4, 8, 12, 14};
  for (int f = 0; f < 4; ++f) frost_star(s, x0 + 32 * f + 16, y0 + 16, reach[f], f < 1 ? 4 : 8, 841 + f);
  // The last frame: shards flying apart.
  for (int k = 0; k < 18; ++k) {
    const double a = k * 2 * pi / 18;
    const int r = 7 + hash_noise(k, 1, 845) % 8;
    const int px = x0 + 128 + 16 + static_cast<int>(std::cos(a) * r), py = y0 + 16 + static_cast<int>(std::sin(a) * r);
    putpixel(s, px, py, ramp_colour("ice", 1 + k % 5));
    if (k % 3 == 0) putpixel(s, px + 1, py, ramp_colour("ice", 3));
  }
}

// A jagged bolt from one point towards another, with a faint glow beside it.
void bolt(BITMAP *s, double x, double y, double tx, double ty, int seed) {
  for (int step = 0; step < 12; ++step) {
    const double f = 1.0 / (12 - step);
    double nx = x + (tx - x) * f + (hash_noise(step, 1, seed) - 128) / 90.0;
    double ny = y + (ty - y) * f + (hash_noise(step, 2, seed) - 128) / 90.0;
    line(s, static_cast<int>(x), static_cast<int>(y), static_cast<int>(nx), static_cast<int>(ny),
         step % 4 == 0 ? ramp_colour("grey", 0) : ramp_colour("sea", 7));
    putpixel(s, static_cast<int>(nx) + 1, static_cast<int>(ny), ramp_colour("purple", 2));
    x = nx;
    y = ny;
  }
}

void shock_strip(BITMAP *s, int x0, int y0) {
  for (int f = 0; f < 3; ++f) {
    const int cx = x0 + 32 * f + 16, cy = y0 + 16;
    for (int k = 0; k < 3 + f; ++k) {
      const double a = (k * 2 * pi) / (3 + f) + f * 0.7;
      const double r = 14 - f;
      // Clipped to the frame, so no bolt strays into the next one.
      BITMAP *frame = create_sub_bitmap(s, x0 + 32 * f, y0, 32, 32);
      bolt(frame, cx - x0 - 32 * f, cy - y0, 16 + std::cos(a) * r, 16 + std::sin(a) * r, 851 + f * 7 + k);
      destroy_bitmap(frame);
    }
    circlefill(s, cx, cy, 1, ramp_colour("sea", 7));
    putpixel(s, cx, cy, ramp_colour("grey", 0));
  }
}

// ---- blood and sparks ----

// Four 4 x 4 bits of blood in a ramp: a splat, a drop, a clot and a spatter.
void blood_bits(BITMAP *s, const int (*at)[2], const char *ramp) {
  static const char *const shapes[4][4] = {
      {".#..", "####", ".##.", "..#."},
      {".#..", "###.", "###.", ".#.."},
      {"....", ".##.", "###.", ".##."},
      {"#..#", ".#..", "..#.", "#.#."},
  };
  for (int b = 0; b < 4; ++b)
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x)
        if (shapes[b][y][x] == '#') put_shade(s, at[b][0] + x, at[b][1] + y, ramp, 110 + (x + y) * 22);
}

// A little star of light: a bright middle and arms in the ramp.
void spark(BITMAP *s, int x0, int y0, int side, const char *ramp, int bright) {
  const int c = side / 2;
  for (int k = 0; k < side; ++k) {
    putpixel(s, x0 + k, y0 + c, ramp_colour(ramp, bright + 2 + std::abs(k - c)));
    putpixel(s, x0 + c, y0 + k, ramp_colour(ramp, bright + 2 + std::abs(k - c)));
  }
  putpixel(s, x0 + c, y0 + c, ramp_colour(ramp, bright));
}

void paint_effects(BITMAP *s) {
  ice_fragment(s, 1844, 212);
  spore(s, 1641, 42);

  // The balls' heads and newest trails fill the cells of Nib the dreamling
  // (his picture and, below it, his attack picture): he shows as the wisps
  // of lightning, fire and frost a dream is woven of, and casting, as the
  // sparks under them.
  fireball(s, 1936, 785, 16, 15);
  cold_ball(s, 1937, 801, 15);
  shock_ball(s, 1937, 769, 15);
  // Trails of the balls: newest (1920) to oldest (1888), one row each.
  for (int age = 0; age < 3; ++age) {
    const int x = 1920 - 16 * age;
    trail_puff(s, x, 768, age, "purple", 10, 861);
    trail_puff(s, x, 784, age, "fire", 60, 864);
    trail_puff(s, x, 800, age, "ice", 20, 867);
  }
  spark(s, 1923, 818, 7, "purple", 2);
  spark(s, 1932, 821, 9, "yellow", 8);
  spark(s, 1944, 817, 5, "ice", 0);

  fire_strip(s, 2016, 512);
  ice_strip(s, 2016, 544);
  shock_strip(s, 2048, 480);

  const int red_bits[4][2] = {{1744, 31}, {1748, 31}, {1752, 31}, {1744, 35}};
  const int green_bits[4][2] = {{1756, 30}, {1760, 30}, {1764, 30}, {1756, 34}};
  blood_bits(s, red_bits, "red");
  blood_bits(s, green_bits, "green");

  spark(s, 1877, 151, 5, "warm", 0);   // off stone and metal
  spark(s, 1878, 136, 4, "yellow", 12);  // off bright metal
  // Off stone and earth: a dull chip.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      if ((x + y) % 3 != 2) put_shade(s, 1878 + x, 168 + y, "brown", 90 + (x + y) * 25);
}

}  // namespace

// After the world's tiles and before the portraits, which take only cells
// nothing else uses.
SHEET_PAINTER(effects, 850, paint_effects);
