// The battlefield's own pictures on tamgraph: the grounds that spill over
// their neighbours, what stands on the field (rocks, trees, reeds), the
// objects the spells leave, the shade of the dark and the undiscovered,
// the hallucinated world, the overlays on creatures, the box of the ground
// item list and the stones of a broken statue. Every cell lies where the
// battle screen reads it; the map view reads some of them as well.
#include <algorithm>
#include <cmath>

#include "art_tools.h"
#include "builder.h"

namespace {

// Periodic value noise: tiles every `period` pixels, so grounds drawn square
// by square show no seams.
int periodic_noise(int x, int y, int cell, int period, int seed) {
  const int cells = period / cell;
  x = ((x % period) + period) % period;
  y = ((y % period) + period) % period;
  const int cx = x / cell, cy = y / cell;
  const int fx = (x % cell) * 256 / cell, fy = (y % cell) * 256 / cell;
  auto n = [&](int i, int j) { return hash_noise(i % cells, j % cells, seed); };
  const int top = n(cx, cy) + (n(cx + 1, cy) - n(cx, cy)) * fx / 256;
  const int bottom = n(cx, cy + 1) + (n(cx + 1, cy + 1) - n(cx, cy + 1)) * fx / 256;
  return top + (bottom - top) * fy / 256;
}

// A ground of one ramp drawn over a square and `margin` pixels around it:
// the middle 32 x 32 is whole, the margin a ragged, rounded fringe that
// spills over the neighbours. The texture repeats every square.
struct Ground {
  const char *ramp;
  int base, contrast, seed;
  int fleck_ramp_k;  // -1 none; else flecks of ramp entry k
  const char *fleck_ramp;
};

void ground_pixel(BITMAP *s, int px, int py, int u, int v, const Ground &g) {
  // Mostly fine grain: broad blotches would show the squares repeating.
  int value = g.base + (periodic_noise(u, v, 8, 32, g.seed) - 128) * g.contrast / 640 +
              (periodic_noise(u, v, 4, 32, g.seed + 1) - 128) * g.contrast / 384 +
              ((hash_noise(u & 31, v & 31, g.seed + 2) >> 3) - 16);
  if (g.fleck_ramp && hash_noise(u & 31, v & 31, g.seed + 3) > 247) {
    putpixel(s, px, py, ramp_colour(g.fleck_ramp, g.fleck_ramp_k));
    return;
  }
  put_shade(s, px, py, g.ramp, value);
}

void spilling_ground(BITMAP *s, int x0, int y0, int margin, const Ground &g) {
  const int size = 32 + 2 * margin;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const int u = x - margin, v = y - margin;
      const double ox = u < 0 ? -u : u > 31 ? u - 31 : 0, oy = v < 0 ? -v : v > 31 ? v - 31 : 0;
      const double out = std::sqrt(ox * ox + oy * oy);
      if (out > 0) {
        const double reach = margin * (0.35 + 0.65 * smooth_noise(x + x0, y + y0, 5, g.seed + 4) / 255.0);
        if (out > reach) continue;
      }
      ground_pixel(s, x0 + x, y0 + y, u, v, g);
    }
}

// A rounded lump with light from the upper left and a dark rim.
void lump(BITMAP *s, int cx, int cy, int rx, int ry, const char *ramp, int base, int seed) {
  for (int y = -ry; y <= ry; ++y)
    for (int x = -rx; x <= rx; ++x) {
      const double d = double(x * x) / (rx * rx) + double(y * y) / (ry * ry);
      if (d > 1.0 + (hash_noise(x, y, seed) - 128) / 1500.0) continue;
      int v = base + (x + y) * 60 / (rx + ry) + (hash_noise(x, y, seed + 1) >> 4);
      if (d > 0.78) v += 55;
      put_shade(s, cx + x, cy + y, ramp, v);
    }
}

void shadow(BITMAP *s, int cx, int cy, int rx, int ry) {
  for (int y = -ry; y <= ry; ++y)
    for (int x = -rx; x <= rx; ++x)
      if (double(x * x) / (rx * rx) + double(y * y) / (ry * ry) <= 1.0 && (x + y) % 2 == 0)
        putpixel(s, cx + x, cy + y, ramp_colour("grey", 15));
}

void rock(BITMAP *s, int cx, int cy, int rx, int ry, const char *ramp, int base, int seed) {
  shadow(s, cx + 2, cy + ry - 1, rx, std::max(2, ry / 3));
  lump(s, cx, cy, rx, ry, ramp, base, seed);
  // A crack and a few chips.
  for (int k = 0; k < ry; ++k)
    putpixel(s, cx - rx / 3 + (hash_noise(k, 0, seed + 2) % 3) - 1, cy - ry / 2 + k, ramp_colour(ramp, 13));
}

// A conifer: tiers of needles narrowing upwards, on a short trunk.
void conifer(BITMAP *s, int x0, int y0, int w, int h, const char *needles, bool snow, int seed) {
  const int cx = x0 + w / 2, trunk = std::max(3, h / 7);
  shadow(s, cx + 2, y0 + h - 3, w / 3, 3);
  for (int y = y0 + h - trunk; y < y0 + h; ++y)
    for (int x = cx - 2; x <= cx + 1; ++x) put_shade(s, x, y, "brown", 150 + (x - cx) * 25);
  const int top = y0 + 1, bottom = y0 + h - trunk;
  for (int y = top; y < bottom; ++y) {
    const double t = double(y - top) / (bottom - top);
    const int tier = static_cast<int>(t * 4);
    const double within = t * 4 - tier;
    const int half = static_cast<int>((w / 2 - 1) * (0.25 + 0.75 * t) * (0.55 + 0.45 * within));
    for (int x = cx - half; x <= cx + half; ++x) {
      int v = 90 + (x - cx) * 70 / std::max(1, half) + (hash_noise(x, y, seed) >> 3);
      if (snow && (within < 0.35 || hash_noise(x, y, seed + 1) > 225) && x < cx + half / 2) {
        put_shade(s, x, y, "ice", 10 + (hash_noise(x, y, seed + 2) >> 4));
        continue;
      }
      put_shade(s, x, y, needles, v);
    }
  }
}

// A bare tree with a few crooked branches.
void dead_tree(BITMAP *s, int x0, int y0, int w, int h, int seed) {
  const int cx = x0 + w / 2;
  shadow(s, cx + 3, y0 + h - 3, w / 3, 4);
  for (int y = y0 + h / 4; y < y0 + h; ++y) {
    const int half = y > y0 + h - 6 ? 4 : 2;
    for (int x = cx - half; x <= cx + half; ++x) put_shade(s, x, y, "brown", 150 + (x - cx) * 20);
  }
  struct Branch {
    int from_y, dx, dy;
  } branches[] = {{h / 3, -w / 3, -h / 5}, {h / 2, w / 3, -h / 6}, {h / 4, w / 5, -h / 5}, {h / 2 + 4, -w / 4, -h / 8}};
  for (const Branch &b : branches) {
    const int sx = cx, sy = y0 + b.from_y;
    for (int k = 0; k <= 20; ++k) {
      const int x = sx + b.dx * k / 20, y = sy + b.dy * k / 20 + (hash_noise(k, b.dx, seed) % 2);
      putpixel(s, x, y, ramp_colour("brown", 10));
      putpixel(s, x, y + 1, ramp_colour("brown", 13));
    }
  }
}

// Reeds or tall grass: blades leaning a little, lighter at the tips.
void tall_grass(BITMAP *s, int x0, int y0, int w, int h, const char *ramp, int seed) {
  for (int k = 0; k < w * 2; ++k) {
    const int root = x0 + 2 + hash_noise(k, 1, seed) % (w - 4);
    const int len = h / 2 + hash_noise(k, 2, seed) % (h / 2);
    const int lean = hash_noise(k, 3, seed) % 5 - 2;
    for (int t = 0; t < len; ++t) {
      const int x = root + lean * t / len, y = y0 + h - 1 - t;
      put_shade(s, x, y, ramp, 200 - t * 150 / len);
    }
  }
}

// ---- the grounds and what stands on them -----------------------------------

void grounds(BITMAP *s) {
  // Tile 0 (and the jungle's 995): grass.
  spilling_ground(s, 2488, 712, 8, {"green", 165, 110, 401, 2, "yellow"});  // as dark as the map's grass
  // Tile 33: trodden earth, the ground of paths, yards and furniture.
  spilling_ground(s, 2488, 776, 8, {"brown", 95, 90, 402, 2, "sand"});
  // 1425, the earth's other look: pebbles and a tuft over it.
  for (int k = 0; k < 7; ++k)
    lump(s, 1952 + 4 + hash_noise(k, 1, 403) % 24, 480 + 4 + hash_noise(k, 2, 403) % 24, 2, 1, "grey", 70 + k * 10, 404 + k);
  tall_grass(s, 1952 + 18, 480 + 14, 9, 10, "moss", 405);
  // Tile 116's meadow and the swamp are the world painter's; burning liquid and mud are the battle's.
  spilling_ground(s, 2430 + 2, 1038 + 2, 0, {"fire", 110, 200, 406, 0, "white"});
  for (int y = 0; y < 36; ++y)
    for (int x = 0; x < 36; ++x) {
      const double dx = x - 17.5, dy = y - 17.5;
      if (dx * dx + dy * dy > 18 * 18 + (hash_noise(x, y, 407) - 128) / 2 || (x >= 2 && x < 34 && y >= 2 && y < 34))
        continue;
      put_shade(s, 2430 + x, 1038 + y, "fire", 150 + (hash_noise(x, y, 408) >> 2));
    }
  spilling_ground(s, 2424, 392, 8, {"brown", 165, 120, 409, 12, "brown"});
  // A dark pit floor, and its rim over the neighbours.
  spilling_ground(s, 1696, 352, 0, {"night", 40, 60, 410, -1, nullptr});
  for (int y = 0; y < 39; ++y)
    for (int x = 0; x < 44; ++x) {
      const int u = x - 6, v = y - 4;
      if (u >= 0 && u < 32 && v >= 0 && v < 32 && u > 2 && u < 29 && v > 2 && v < 30) continue;
      if (hash_noise(x, y, 411) < 90) continue;
      put_shade(s, 2299 + x, 1100 + y, "grey", 150 + (hash_noise(x, y, 412) >> 3));
    }
}

void standing_things(BITMAP *s) {
  // Tile 4: a boulder, over its neighbours.
  rock(s, 2492 + 20, 972 + 19, 17, 15, "grey", 90, 420);
  // Tile 118: a heap of rubble.
  for (int k = 0; k < 6; ++k)
    rock(s, 2446 + 8 + hash_noise(k, 1, 421) % 20, 78 + 10 + hash_noise(k, 2, 421) % 16, 6, 5, "grey", 110, 422 + k);
  // Tiles 212 and 213: an outcrop of mossy rock, and a rock standing in water.
  rock(s, 2173 + 19, 653 + 19, 17, 16, "grey", 100, 430);
  for (int k = 0; k < 40; ++k)
    putpixel(s, 2173 + 6 + hash_noise(k, 1, 431) % 26, 653 + 4 + hash_noise(k, 2, 431) % 12, ramp_colour("moss", 3 + k % 3));
  for (int x = 0; x < 38; ++x)
    for (int y = 26; y < 38; ++y)
      if (((x + y) % 3 == 0) && hash_noise(x, y, 432) > 120) putpixel(s, 2173 + x, 717 + y, ramp_colour("sea", 13));
  rock(s, 2173 + 19, 717 + 17, 15, 14, "grey", 80, 433);
  // Tile 523: a block of old masonry; 246 of sandstone; 581 a heap of fieldstones.
  for (int y = 0; y < 38; ++y)
    for (int x = 0; x < 38; ++x) {
      const double dx = x - 18.5, dy = y - 18.5;
      if (std::max(std::fabs(dx), std::fabs(dy)) > 17 + (hash_noise(x, y, 440) - 128) / 60.0) continue;
      const bool joint = (y % 9 == 8) || ((x + (y / 9) * 7) % 13 == 12);
      put_shade(s, 2429 + x, 781 + y, "grey", joint ? 225 : 110 + (hash_noise(x / 13, y / 9, 441) >> 3) + (x + y));
    }
  rock(s, 2045 + 19, 653 + 19, 17, 16, "sand", 100, 442);
  for (int k = 0; k < 9; ++k)
    rock(s, 2366 + 7 + (k % 3) * 11, 654 + 9 + (k / 3) * 9, 6, 5, "grey", 90 + k * 8, 443 + k);
  // Tile 896: a dark thicket; 843 a mound of thorny scrub with 846's blossom.
  lump(s, 2302 + 18, 718 + 19, 16, 15, "moss", 120, 450);
  for (int k = 0; k < 30; ++k)
    putpixel(s, 2302 + 6 + hash_noise(k, 1, 451) % 24, 718 + 6 + hash_noise(k, 2, 451) % 24, ramp_colour("moss", 1));
  lump(s, 2365 + 19, 1037 + 20, 17, 15, "green", 150, 452);
  for (int k = 0; k < 40; ++k)
    putpixel(s, 2365 + 5 + hash_noise(k, 1, 453) % 28, 1037 + 8 + hash_noise(k, 2, 453) % 24, ramp_colour("brown", 12));
  for (int k = 0; k < 5; ++k) {
    const int x = 448 + 6 + hash_noise(k, 1, 454) % 20, y = 320 + 6 + hash_noise(k, 2, 454) % 20;
    circlefill(s, x, y, 2, ramp_colour("red", 6));
    putpixel(s, x, y, ramp_colour("yellow", 14));
  }
  // Tile 688: a snowy spruce; 898's jungle tree and the forests are the world painter's.
  conifer(s, 2362 + 4, 1096, 36, 40, "green", true, 460);
  // Tiles 175 and 992: a standing stone.
  shadow(s, 2296 + 19, 644 + 36, 12, 3);
  for (int y = 4; y < 38; ++y) {
    const int half = 9 - std::abs(y - 22) / 5 - (y < 9 ? (9 - y) : 0);
    for (int x = -half; x <= half; ++x)
      put_shade(s, 2296 + 17 + x, 644 + y, "grey", 80 + x * 9 + (hash_noise(x, y, 461) >> 3) + (y < 7 ? 30 : 0));
  }
  // Tile 806: a crag of rock over the squares about it.
  rock(s, 2412 + 34, 896 + 36, 30, 22, "grey", 85, 470);
  rock(s, 2412 + 22, 896 + 24, 16, 17, "grey", 70, 471);
  rock(s, 2412 + 46, 896 + 22, 14, 16, "grey", 95, 472);
  // Tile 220: a tumbled wall.
  for (int k = 0; k < 5; ++k)
    rock(s, 2430 + 6 + k * 6, 206 + 14 + (k % 2) * 8, 7, 6, "grey", 100 + (k % 3) * 15, 480 + k);
  // The tall picture of the second picture (304, 64): reeds.
  tall_grass(s, 2430, 514, 36, 46, "moss", 490);
  tall_grass(s, 2432, 514 + 12, 32, 34, "green", 491);
  // Tile 239: a dead tree taller than its square.
  dead_tree(s, 2361, 712, 49, 56, 492);
}

// ---- the objects of the battlefield -------------------------------------------

void objects(BITMAP *s) {
  // Flare and Greater Flare: a hovering light.
  for (int big = 0; big < 2; ++big) {
    const int x0 = 1984, y0 = big ? 480 : 448, r = big ? 11 : 7;
    for (int y = -15; y <= 15; ++y)
      for (int x = -15; x <= 15; ++x) {
        const double d = std::sqrt(double(x * x + y * y));
        if (d > r + 4) continue;
        if (d > r && (x + y) % 2) continue;
        putpixel(s, x0 + 16 + x, y0 + 14 + y, ramp_colour(d < r / 3.0 ? "white" : "yellow", d < r / 3.0 ? 0 : 15 - int(d * 6 / (r + 4))));
      }
  }
  // Poison cloud: a dithered green fume.
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const int v = smooth_noise(x, y, 7, 500) + smooth_noise(x, y, 3, 501) / 3;
      const double dx = x - 15.5, dy = y - 15.5;
      if (v < 150 - int(std::sqrt(dx * dx + dy * dy) * 4) || (x + y) % 2) continue;
      put_shade(s, 544 + x, 96 + y, "green", 40 + (v - 150));
    }
  // Fire: tongues of flame; over a creature only low flames at its feet.
  for (int occupied = 0; occupied < 2; ++occupied) {
    const int x0 = occupied ? 800 : 832, y0 = 192;
    for (int k = 0; k < 7; ++k) {
      const int cx = 5 + k * 3 + hash_noise(k, occupied, 510) % 3;
      const int h = occupied ? 6 + hash_noise(k, 1, 511) % 6 : 12 + hash_noise(k, 2, 511) % 16;
      for (int t = 0; t < h; ++t) {
        const int half = std::max(0, 3 - t * 3 / h);
        for (int x = -half; x <= half; ++x)
          put_shade(s, x0 + cx + x + (t * (k % 2 ? 1 : -1)) / 8, y0 + 31 - t, "fire", 20 + t * 210 / h + std::abs(x) * 30);
      }
    }
  }
  // Web: threads from the corners and rings between them.
  const int wx = 384, wy = 64, web = ramp_colour("grey", 1);
  for (auto [ex, ey] : {std::pair{0, 0}, {31, 0}, {0, 31}, {31, 31}, {15, 0}, {0, 15}, {31, 15}, {15, 31}})
    line(s, wx + 15, wy + 15, wx + ex, wy + ey, web);
  for (int r : {4, 8, 12}) {
    for (int a = 0; a < 8; ++a) {
      const double a0 = a * 3.14159265 / 4, a1 = (a + 1) * 3.14159265 / 4;
      line(s, wx + 15 + int(r * std::cos(a0)), wy + 15 + int(r * std::sin(a0)), wx + 15 + int(r * std::cos(a1)),
           wy + 15 + int(r * std::sin(a1)), ramp_colour("grey", 3));
    }
  }
  // The wall in its last round: the stone wall cracked and crumbling.
  blit(s, s, 160, 0, 1344, 32, 32, 32);
  for (int k = 0; k < 3; ++k) {
    int x = 1344 + 6 + k * 9, y = 32;
    for (int t = 0; t < 32; ++t) {
      x += hash_noise(k, t, 520) % 3 - 1;
      putpixel(s, x, y + t, ramp_colour("grey", 15));
    }
  }
  for (int y = 24; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      if (hash_noise(x, y, 521) > 160) putpixel(s, 1344 + x, 32 + y, 0);
  // The walls of Imprison: bars of pale light.
  const int px = 1626, py = 1122;
  for (int k = 0; k < 6; ++k) {
    const int x = px + 4 + k * 7;
    for (int y = py + 4; y < py + 56; ++y) {
      putpixel(s, x, y, ramp_colour("ice", 2));
      if (y % 3) putpixel(s, x + 1, y, ramp_colour("ice", 6));
    }
  }
  for (int y : {py + 4, py + 30, py + 54}) hline(s, px + 3, y, px + 40, ramp_colour("ice", 4));
  // Stones of a broken statue, four of 16 x 16.
  for (int k = 0; k < 4; ++k) lump(s, 1808 + 16 * k + 8, 144 + 9, 5 + k % 2, 4 + (k + 1) % 2, "grey", 80 + k * 20, 530 + k);
}

// ---- shade ----------------------------------------------------------------------

// Shade of 44 x 44 drawn over a square and 6 pixels about it: in the square
// `core` of every 4 pixels are dark, in the fringe one fewer, so neighbouring
// squares of different light fade into each other.
void shade(BITMAP *s, int x0, int y0, int core, const char *ramp, int k) {
  static const int order[2][2] = {{0, 2}, {3, 1}};
  for (int y = 0; y < 44; ++y)
    for (int x = 0; x < 44; ++x) {
      const bool fringe = x < 6 || x >= 38 || y < 6 || y >= 38;
      const int dark = fringe ? core - 1 : core;
      if (order[y & 1][x & 1] < dark) putpixel(s, x0 + x, y0 + y, ramp_colour(ramp, k));
    }
}

void shades(BITMAP *s) {
  // Any other light: light 0 and light 2 (light 1 and the undiscovered are the world painter's).
  shade(s, 1954, 594, 3, "grey", 15);
  shade(s, 1842, 594, 1, "grey", 15);
  // Half-light: a dusk of the night ramp.
  rectfill(s, 2234, 602, 2234 + 43, 602 + 43, ramp_colour("night", 0));
  shade(s, 2178, 602, 3, "night", 0);
  shade(s, 2066, 602, 1, "night", 0);
}

// ---- the hallucinated world --------------------------------------------------------

void hallucination(BITMAP *s) {
  // Ground that may be walked: a swirl of unlikely colours.
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const double dx = x - 15.5, dy = y - 15.5;
      const int swirl = static_cast<int>(std::sqrt(dx * dx + dy * dy) * 3 + std::atan2(dy, dx) * 12) & 31;
      put_shade(s, 640 + x, 1120 + y, swirl < 16 ? "purple" : "sea", 60 + swirl * 5);
    }
  // Ground that may not: crystals.
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const int facet = (x / 8 + y / 8) % 3;
      put_shade(s, 608 + x, 1120 + y, facet == 0 ? "purple" : facet == 1 ? "red" : "ice",
                60 + ((x * 7 + y * 5) % 16) * 8);
    }
  // What stands there instead of scenery: a staring eye, and a giant mushroom.
  circlefill(s, 192 + 16, 160 + 16, 12, ramp_colour("white", 0));
  circle(s, 192 + 16, 160 + 16, 12, ramp_colour("red", 10));
  circlefill(s, 192 + 16, 160 + 16, 6, ramp_colour("sea", 6));
  circlefill(s, 192 + 16, 160 + 16, 3, ramp_colour("night", 0));
  for (int k = 0; k < 6; ++k) line(s, 192 + 4 + k * 4, 160 + 16, 192 + 2 + k * 5, 160 + 29, ramp_colour("red", 5));
  for (int y = 18; y < 31; ++y)
    for (int x = 13; x < 19; ++x) put_shade(s, 224 + x, 160 + y, "sand", 40 + (x - 13) * 20);
  lump(s, 224 + 16, 160 + 12, 14, 9, "purple", 80, 540);
  for (int k = 0; k < 6; ++k) circlefill(s, 224 + 6 + k * 4, 160 + 8 + (k % 2) * 5, 1, ramp_colour("yellow", 14));
}

// ---- overlays on creatures -----------------------------------------------------------

void overlays(BITMAP *s) {
  // Roots gripping the legs.
  for (int k = 0; k < 9; ++k) {
    int x = 1472 + 3 + k * 3, y = 352 + 31;
    for (int t = 0; t < 12 + k % 4 * 3; ++t) {
      x += hash_noise(k, t, 550) % 3 - 1;
      --y;
      putpixel(s, x, y, ramp_colour("brown", 8 + (t % 3)));
      putpixel(s, x + 1, y, ramp_colour("moss", 5));
    }
  }
  // Slime dripping over the body.
  for (int x = 0; x < 32; ++x) {
    const int drip = 6 + hash_noise(x / 3, 0, 560) % 18;
    for (int y = 0; y < drip; ++y)
      if ((x + y) % 2 == 0 || y < 4) put_shade(s, 1376 + x, 256 + y, "green", 60 + y * 6);
  }
}

// ---- the ground item list ------------------------------------------------------------------

void item_list_box(BITMAP *s) {
  const int x0 = 2192, w = 158, light = ramp_colour("gold", 1), dark = ramp_colour("gold", 9),
            fill = ramp_colour("night", 2);
  rectfill(s, x0, 528, x0 + w - 1, 531, fill);
  hline(s, x0, 528, x0 + w - 1, dark);
  hline(s, x0 + 1, 529, x0 + w - 2, light);
  rectfill(s, x0, 536, x0 + w - 1, 551, fill);
  rectfill(s, x0, 558, x0 + w - 1, 561, fill);
  hline(s, x0 + 1, 560, x0 + w - 2, light);
  hline(s, x0, 561, x0 + w - 1, dark);
  for (int y : {530, 531, 536, 537, 538, 539, 540, 541, 542, 543, 544, 545, 546, 547, 548, 549, 550, 551, 558, 559}) {
    putpixel(s, x0, y, dark);
    putpixel(s, x0 + 1, y, light);
    putpixel(s, x0 + w - 2, y, light);
    putpixel(s, x0 + w - 1, y, dark);
  }
}

// ---- new tiles of the battlefield ----------------------------------------------------------

// The battle's own features sit right of the spell icons, clear of every
// icon's cell: the world region's last row below them is the icons' too.
constexpr int stones_x = 2432, ferns_x = 2464, cactus_x = 2496, features_y = 128;

void battle_tiles(BITMAP *s) {
  // Beyond the level: dark, broken ground no one can walk.
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      put_shade(s, 2336 + x, 192 + y, "night", 20 + smooth_noise(x, y, 6, 570) / 5 + (hash_noise(x, y, 571) >> 4));
  // Pebbles in the grass.
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      put_shade(s, stones_x + x, features_y + y, "green", 165 + (periodic_noise(x, y, 8, 32, 401) - 128) * 110 / 256);
  for (int k = 0; k < 6; ++k)
    lump(s, stones_x + 5 + hash_noise(k, 1, 572) % 22, features_y + 5 + hash_noise(k, 2, 572) % 22, 3, 2, "grey",
         60 + k * 15, 573 + k);
  // Ferns (drawn masked over the jungle floor).
  for (int k = 0; k < 5; ++k) {
    const double a = -2.6 + k * 0.55;
    for (int t = 0; t < 13; ++t) {
      const int x = ferns_x + 16 + int(std::cos(a) * t), y = features_y + 28 + int(std::sin(a) * t);
      putpixel(s, x, y, ramp_colour("green", 6 + t / 4));
      if (t % 2) {
        putpixel(s, x - 1, y - 1, ramp_colour("green", 4));
        putpixel(s, x + 1, y - 1, ramp_colour("green", 5));
      }
    }
  }
  // A cactus (drawn masked over the desert).
  const int cx = cactus_x + 16;
  shadow(s, cx + 2, features_y + 29, 7, 2);
  for (int y = 6; y < 30; ++y)
    for (int x = -3; x <= 3; ++x) put_shade(s, cx + x, features_y + y, "green", 80 + x * 25 + (y % 4 == 0 ? 40 : 0));
  for (int side = -1; side <= 1; side += 2) {
    const int arm_y = side < 0 ? 14 : 18;
    for (int x = 4; x < 9; ++x)
      for (int y = arm_y; y < arm_y + 3; ++y) put_shade(s, cx + side * x, features_y + y, "green", 110);
    for (int y = arm_y - 7; y < arm_y + 3; ++y)
      for (int x = 7; x < 10; ++x) put_shade(s, cx + side * x, features_y + y, "green", 90 + (x - 7) * 30);
  }
}

void paint_battle_art(BITMAP *s) {
  grounds(s);
  standing_things(s);
  objects(s);
  shades(s);
  hallucination(s);
  overlays(s);
  item_list_box(s);
  battle_tiles(s);
}

}  // namespace

// Before the portraits: they take every cell still blank, so painted after
// them a fire, a web or a blossom would stand on a portrait instead of the ground.
SHEET_PAINTER(battle_art, 950, paint_battle_art);
