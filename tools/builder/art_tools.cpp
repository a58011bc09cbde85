/*
 * Turns ramp names and brightness values into palette indices, and uses them to shade, light and
 * rim pictures on 8-bit bitmaps. A ramp can be read in palette order (ramp_colour, put_shade) or
 * from dark to light (material_shade, shade_step). The second way needs a table that is built on
 * first use. Painters draw first and call finish_figure last, as it judges edges from the pixels
 * already there.
 */
#include "art_tools.h"

#include <algorithm>
#include <array>
#include <vector>

#include "palette_source.h"

int ramp_colour(const char *ramp, int k) {
  int a, b;
  // An unknown name still yields a drawable index here, whereas put_shade draws nothing for it.
  if (!find_ramp(ramp, a, b)) return 15;
  if (k < 0) k = 0;
  if (a + k > b) return b;
  return a + k;
}

int ramp_length(const char *ramp) {
  int a, b;
  return find_ramp(ramp, a, b) ? b - a + 1 : 0;
}

// Blends the hashed values of the four surrounding lattice corners. With cell 64, x = 96 lies
// halfway (fx 128, weight 128), while x = 80 lies a quarter in (fx 64) but weighs only 40, which
// hides the lattice lines.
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
  // The scale is in sixteenths of a step: value 100 on a 16-entry ramp gives 94, so entry 5 with
  // remainder 14, and 14 of every 16 pixels move up to entry 6.
  int k = scaled / 16;
  if (scaled % 16 > dither4(x, y) && k < n - 1) ++k;
  putpixel(b, x, y, ramp_colour(ramp, k));
}

void bevel_rect(BITMAP *b, int x0, int y0, int x1, int y1, int light, int dark) {
  hline(b, x0, y0, x1, light);
  vline(b, x0, y0, y1, light);
  // Drawn after the light lines, so the top-right and bottom-left corners end up dark.
  hline(b, x0, y1, x1, dark);
  vline(b, x1, y0, y1, dark);
}

int backdrop_colour(int x, int y) {
  // The second modulo brings negative coordinates into range: -1 becomes 95.
  x = ((x % 96) + 96) % 96;
  y = ((y % 96) + 96) % 96;
  auto wrapped = [&](int cell, int seed) {
    const int cells = 96 / cell;
    const int cx = x / cell, cy = y / cell;
    const int fx = (x % cell) * 256 / cell, fy = (y % cell) * 256 / cell;
    // Corner indices wrap too: cell 24 has 4 cells, so corner 4 reuses corner 0 and the tile's
    // edges meet. The cell size must divide 96.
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

namespace {

// The hue ramps, one per material; a colour of another ramp (the basic
// colours, the highlight bar, pure white) is a mark and is never shaded.
const char *const material_ramps[] = {"warm",   "gold", "brown", "green", "skin", "blue", "purple", "grey",
                                      "ice",    "yellow", "red", "sand",  "sea",  "fire", "moss",   "night"};

// A ramp's first palette index serves as its id and as its slot in by_light; the other slots stay
// empty.
struct ShadeTable {
  std::array<short, 256> ramp{};      // first index of the colour's hue ramp, -1 for none
  std::array<short, 256> position{};  // place from darkest (0) in that ramp
  std::array<std::vector<int>, 256> by_light;  // per ramp first index: colours darkest first
};

const ShadeTable &shade_table() {
  static ShadeTable t;
  static bool made = false;
  if (made) return t;
  made = true;
  t.ramp.fill(-1);
  for (const char *name : material_ramps) {
    int a, b;
    if (!find_ramp(name, a, b)) continue;
    std::vector<int> &order = t.by_light[a];
    for (int i = a; i <= b; ++i) order.push_back(i);
    // Equally bright colours keep their palette order, so positions are repeatable.
    std::stable_sort(order.begin(), order.end(),
                     [](int p, int q) { return palette_brightness(p) < palette_brightness(q); });
    for (std::size_t k = 0; k < order.size(); ++k) {
      t.ramp[order[k]] = static_cast<short>(a);
      t.position[order[k]] = static_cast<short>(k);
    }
  }
  // The outline colour is a mark too, so rims stay rims.
  t.ramp[outline_colour] = -1;
  return t;
}

}  // namespace

int material_shade(const char *ramp, int k) {
  int a, b;
  if (!find_ramp(ramp, a, b)) return 15;
  const std::vector<int> &order = shade_table().by_light[a];
  // Reached by a palette ramp that is not listed in material_ramps.
  if (order.empty()) return ramp_colour(ramp, k);
  return order[std::clamp(k, 0, static_cast<int>(order.size()) - 1)];
}

int shade_step(int c, int steps) {
  const ShadeTable &t = shade_table();
  if (c < 0 || c > 255 || t.ramp[c] < 0) return c;
  const std::vector<int> &order = t.by_light[t.ramp[c]];
  return order[std::clamp(t.position[c] + steps, 0, static_cast<int>(order.size()) - 1)];
}

void light_top_left(BITMAP *b, int x, int y, int w, int h, int band) {
  if (w <= 0 || h <= 0 || band < 1) return;
  const ShadeTable &t = shade_table();
  // Works from a copy, so pixels already shifted cannot affect their neighbours.
  std::vector<int> src(static_cast<std::size_t>(w) * h);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) src[j * w + i] = getpixel(b, x + i, y + j);
  // A patch is a run of one hue ramp; a mark colour is a patch of its own index.
  auto patch = [&](int i, int j) {
    if (i < 0 || j < 0 || i >= w || j >= h) return -1;
    const int c = src[j * w + i];
    if (c == 0) return -1;
    // The offset keeps mark colours apart from ramp ids, which stay below 256.
    return t.ramp[c] >= 0 ? t.ramp[c] : 1000 + c;
  };
  // Pixels from (i, j) in direction (di, dj) still in the same patch, up to `cap`.
  auto reach = [&](int i, int j, int di, int dj, int id, int cap) {
    int n = 0;
    while (n < cap && patch(i + di * (n + 1), j + dj * (n + 1)) == id) ++n;
    return n;
  };
  const int cap = 3 * band;
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      const int c = src[j * w + i];
      if (c == 0 || t.ramp[c] < 0) continue;
      const int id = patch(i, j);
      const int to_light = std::min(reach(i, j, -1, 0, id, cap), reach(i, j, 0, -1, id, cap));
      const int to_shade = std::min(reach(i, j, 1, 0, id, cap), reach(i, j, 0, 1, id, cap));
      int steps = 0;
      if (to_light < band && to_shade >= band) steps = 1;
      // With band 1 (cap 3), a row of five pixels deep inside a tall patch gets +1, 0, 0, 0, -2. A
      // row of three ends in -1, and a patch one pixel wide stays flat because both edges are
      // equally near.
      if (to_shade < band && to_light >= band) steps = to_light >= cap && to_shade == 0 ? -2 : -1;
      if (steps) putpixel(b, x + i, y + j, shade_step(c, steps));
    }
}

void outline_figure(BITMAP *b, int x, int y, int w, int h) {
  if (w <= 0 || h <= 0) return;
  // Taken before drawing, so fresh rim pixels do not grow a rim of their own.
  std::vector<unsigned char> set(static_cast<std::size_t>(w) * h);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) set[j * w + i] = getpixel(b, x + i, y + j) != 0;
  auto on = [&](int i, int j) { return i >= 0 && j >= 0 && i < w && j < h && set[j * w + i]; };
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i)
      if (!on(i, j) && (on(i - 1, j) || on(i + 1, j) || on(i, j - 1) || on(i, j + 1)))
        putpixel(b, x + i, y + j, outline_colour);
}

void finish_figure(BITMAP *b, int x, int y, int w, int h) {
  // Widths below 32 would give band 0, which light_top_left ignores, hence the minimum of 1; width
  // 64 gives 2.
  light_top_left(b, x, y, w, h, std::max(1, w / 32));
  outline_figure(b, x, y, w, h);
}
