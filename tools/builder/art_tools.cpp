#include "art_tools.h"

#include "palette_source.h"

int ramp_colour(const char *ramp, int k) {
  int a, b;
  if (!find_ramp(ramp, a, b)) return 15;
  if (k < 0) k = 0;
  if (a + k > b) return b;
  return a + k;
}

int ramp_length(const char *ramp) {
  int a, b;
  return find_ramp(ramp, a, b) ? b - a + 1 : 0;
}

int smooth_noise(int x, int y, int cell, int seed) {
  const int cx = x / cell, cy = y / cell;
  const int fx = (x % cell) * 256 / cell, fy = (y % cell) * 256 / cell;
  const int a = hash_noise(cx, cy, seed), b = hash_noise(cx + 1, cy, seed);
  const int c = hash_noise(cx, cy + 1, seed), d = hash_noise(cx + 1, cy + 1, seed);
  // Smoothstep weights.
  const int sx = fx * fx * (768 - 2 * fx) / 65536, sy = fy * fy * (768 - 2 * fy) / 65536;
  const int top = a + (b - a) * sx / 256, bottom = c + (d - c) * sx / 256;
  return top + (bottom - top) * sy / 256;
}

void put_shade(BITMAP *b, int x, int y, const char *ramp, int value256) {
  const int n = ramp_length(ramp);
  if (n <= 0) return;
  if (value256 < 0) value256 = 0;
  if (value256 > 255) value256 = 255;
  // value 0 = the ramp's first entry; dithering between neighbours.
  const int scaled = value256 * (n - 1) * 16 / 255;
  int k = scaled / 16;
  if (scaled % 16 > dither4(x, y) && k < n - 1) ++k;
  putpixel(b, x, y, ramp_colour(ramp, k));
}

void bevel_rect(BITMAP *b, int x0, int y0, int x1, int y1, int light, int dark) {
  hline(b, x0, y0, x1, light);
  vline(b, x0, y0, y1, light);
  hline(b, x0, y1, x1, dark);
  vline(b, x1, y0, y1, dark);
}

int backdrop_colour(int x, int y) {
  x = ((x % 96) + 96) % 96;
  y = ((y % 96) + 96) % 96;
  auto wrapped = [&](int cell, int seed) {
    const int cells = 96 / cell;
    const int cx = x / cell, cy = y / cell;
    const int fx = (x % cell) * 256 / cell, fy = (y % cell) * 256 / cell;
    auto n = [&](int i, int j) { return hash_noise((i % cells + cells) % cells, (j % cells + cells) % cells, seed); };
    const int top = n(cx, cy) + (n(cx + 1, cy) - n(cx, cy)) * fx / 256;
    const int bot = n(cx, cy + 1) + (n(cx + 1, cy + 1) - n(cx, cy + 1)) * fx / 256;
    return top + (bot - top) * fy / 256;
  };
  int v = wrapped(24, 201) / 2 + wrapped(8, 202) / 3 + (hash_noise(x, y, 203) >> 3);
  // Faint bevelled tiles of 48 px.
  if (x % 48 == 0 || y % 48 == 0) v -= 40;
  if (x % 48 == 47 || y % 48 == 47) v += 50;
  // Night ramp, darkest half: keeps text 129 and 172 readable on it.
  int k = 1 + v * 5 / 256;
  if (k < 0) k = 0;
  if (k > 5) k = 5;
  if ((v * 5) % 256 > dither4(x, y) * 16 && k < 5) ++k;
  return ramp_colour("night", k);
}
