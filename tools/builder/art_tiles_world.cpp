// The world's own tiles (the region x 1408..2367, y 0..223 of tamgraph, which
// no creature or item picture uses) and the large map decorations that the
// map view draws at fixed places of the sheet.
#include <cmath>
#include <cstdlib>

#include "art_tools.h"
#include "builder.h"

namespace {

// Five tiles lie three rows lower than their number says: the battle reads
// its blood bits and the poison spore's picture from their first places.
int placed_slot(int i) { return i == 10 || i == 11 || i == 37 || i == 40 || i == 41 ? i + 90 : i; }
int slot_x(int i) { return 1408 + 32 * (placed_slot(i) % 30); }
int slot_y(int i) { return 32 * (placed_slot(i) / 30); }

// A noisy ground of one ramp.
void ground(BITMAP *s, int x0, int y0, int w, int h, const char *ramp, int base, int seed, bool masked_round = false) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (masked_round) {
        const double dx = (x - w / 2.0) / (w / 2.0), dy = (y - h / 2.0) / (h / 2.0);
        if (dx * dx + dy * dy > 1.0 + (hash_noise(x, y, seed) - 128) / 900.0) continue;
      }
      const int v = base + smooth_noise(x + x0, y + y0, 6, seed) / 4 + (hash_noise(x, y, seed + 1) >> 3) - 40;
      put_shade(s, x0 + x, y0 + y, ramp, v);
    }
}

// A small object: a blob with a darker outline, drawn masked.
void blob(BITMAP *s, int x0, int y0, int cx, int cy, int rx, int ry, const char *ramp, int base, int seed) {
  for (int y = -ry; y <= ry; ++y)
    for (int x = -rx; x <= rx; ++x) {
      const double d = double(x * x) / (rx * rx) + double(y * y) / (ry * ry);
      if (d > 1.0) continue;
      const int v = base + (x + y) * 4 + (hash_noise(x, y, seed) >> 3) + (d > 0.8 ? 60 : 0);
      put_shade(s, x0 + cx + x, y0 + cy + y, ramp, v);
    }
}

void tree_top(BITMAP *s, int x0, int y0, int size, const char *ramp, int seed) {
  for (int y = 0; y < size / 4; ++y)
    for (int x = size / 2 - 2; x < size / 2 + 2; ++x) put_shade(s, x0 + x, y0 + size - 1 - y, "brown", 150);
  blob(s, x0, y0, size / 2, size / 2 - 2, size / 2 - 2, size / 2 - 4, ramp, 90, seed);
}

// A picture drawn on a cleared bitmap of its own, lit and rimmed, then laid
// masked on the sheet.
template <class Paint>
void figure_at(BITMAP *s, int x0, int y0, int w, int h, Paint paint) {
  BITMAP *t = create_bitmap_ex(8, w, h);
  clear_to_color(t, 0);
  paint(t);
  finish_figure(t, 0, 0, w, h);
  masked_blit(t, s, 0, 0, x0, y0, w, h);
  destroy_bitmap(t);
}

// Houses of plastered walls under red roofs: x, y and width of each.
void houses(BITMAP *t, const int (*at)[3], int count) {
  for (int i = 0; i < count; ++i) {
    const int *h = at[i];
    rectfill(t, h[0], h[1] + 5, h[0] + h[2] - 1, h[1] + 11, material_shade("sand", 12));
    triangle(t, h[0] - 1, h[1] + 5, h[0] + h[2], h[1] + 5, h[0] + h[2] / 2, h[1] - 1, material_shade("red", 8));
    rectfill(t, h[0] + h[2] / 2 - 1, h[1] + 8, h[0] + h[2] / 2, h[1] + 11, material_shade("brown", 3));
  }
}

// A castle: a curtain wall with battlements, two towers and a gate.
void castle(BITMAP *t, int w, int h) {
  const int stone = material_shade("grey", 10);
  rectfill(t, 4, h / 3, w - 5, h - 2, stone);
  for (int x = 4; x < w - 5; x += 4) rectfill(t, x, h / 3 - 2, x + 1, h / 3 - 1, stone);
  for (int side : {0, 1}) {
    const int x = side ? w - 10 : 1;
    rectfill(t, x, 4, x + 8, h - 2, material_shade("grey", 11));
    triangle(t, x - 1, 4, x + 9, 4, x + 4, -2, material_shade("red", 7));
    rectfill(t, x + 3, 10, x + 4, 13, material_shade("night", 0));  // an arrow slit
  }
  rectfill(t, w / 2 - 3, h - 10, w / 2 + 2, h - 2, material_shade("brown", 3));
}

// A pyramid, its sunlit face to the left.
void pyramid(BITMAP *t, int w, int h) {
  triangle(t, 1, h - 2, w / 2, 1, w / 2, h - 2, material_shade("sand", 13));
  triangle(t, w / 2, 1, w - 2, h - 2, w / 2, h - 2, material_shade("sand", 8));
  for (int y = 8; y < h - 2; y += 5) {
    const int half = (y - 1) * (w / 2 - 1) / (h - 3);
    hline(t, w / 2 - half, y, w / 2 + half, material_shade("sand", 6));
  }
}

// Swamp, marsh and bog: pools of dark water among tufts of reeds, inside the
// ragged round of the ground.
void wetland(BITMAP *s, int x0, int y0, int w, int h, int seed) {
  for (int k = 0; k < 5; ++k) {
    const int cx = x0 + w / 4 + hash_noise(k, 1, seed) % (w / 2), cy = y0 + h / 4 + hash_noise(k, 2, seed) % (h / 2);
    ellipsefill(s, cx, cy, 4, 2, material_shade("sea", 2));
    hline(s, cx - 2, cy - 1, cx, material_shade("sea", 7));
  }
  for (int k = 0; k < 9; ++k) {
    const int x = x0 + w / 5 + hash_noise(k, 3, seed) % (w * 3 / 5), y = y0 + h / 5 + hash_noise(k, 4, seed) % (h * 3 / 5);
    for (int r = -1; r <= 1; ++r) line(s, x + r, y, x + r * 2, y - 4 - (r == 0), material_shade("moss", 2 + r));
  }
}

// Mountains: a peak over rocky ground, its left face in the light and a cap of
// snow; side by side the tiles make a range.
void mountain(BITMAP *s, int x0, int y0) {
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      put_shade(s, x0 + x, y0 + y, "brown", 150 + smooth_noise(x, y, 6, 741) / 5 + (hash_noise(x, y, 742) >> 3));
      const int half = (y - 2) * 15 / 28;  // the peak's slopes
      if (y < 2 || std::abs(x - 16) > half) continue;
      const bool left = x < 16;
      const bool snow = y < 12 + hash_noise(x, 0, 744) % 3;
      const int k = (snow ? (left ? 15 : 11) : (left ? 10 : 5)) + (hash_noise(x, y, 743) & 1);
      putpixel(s, x0 + x, y0 + y, material_shade("grey", k));
    }
}

void paint_world_tiles(BITMAP *s) {
  struct G { int slot; const char *ramp; int base; };
  const G grounds[] = {{0, "green", 168}, {1, "sand", 70},  {2, "sand", 100}, {3, "ice", 20},    {4, "ice", 60},
                       {5, "moss", 120},  {6, "brown", 90}, {7, "grey", 150}, {8, "fire", 120},  {9, "brown", 140},
                       {10, "grey", 90},  {11, "grey", 170}, {12, "grey", 160}, {13, "grey", 200}, {14, "red", 150},
                       {15, "brown", 170}, {16, "red", 170}, {17, "brown", 110}, {41, "warm", 190}, {42, "moss", 160},
                       {52, "purple", 110}, {53, "grey", 40}, {54, "sand", 150}, {55, "ice", 110}, {56, "warm", 220},
                       {57, "night", 60}, {58, "blue", 90}, {59, "moss", 180}, {60, "ice", 40}, {64, "grey", 170},
                       {66, "yellow", 120}, {76, "grey", 30}};
  for (const G &g : grounds) ground(s, slot_x(g.slot), slot_y(g.slot), 32, 32, g.ramp, g.base, 300 + g.slot);
  // Walls and floors get joints so that they read as built.
  for (int slot : {13, 14, 15, 54, 55, 57, 64})
    for (int y = 7; y < 32; y += 8) hline(s, slot_x(slot), slot_y(slot) + y, slot_x(slot) + 31, ramp_colour("grey", 14));
  for (int slot : {10, 11, 52, 53, 76}) {
    hline(s, slot_x(slot), slot_y(slot) + 15, slot_x(slot) + 31, ramp_colour("grey", 12));
    vline(s, slot_x(slot) + 15, slot_y(slot), slot_y(slot) + 31, ramp_colour("grey", 12));
  }
  rectfill(s, slot_x(64) + 10, slot_y(64) + 8, slot_x(64) + 21, slot_y(64) + 20, ramp_colour("blue", 3));
  // Objects drawn masked over a ground; the furniture and features of the
  // other slots are art_features.cpp's.
  struct O { int slot; const char *ramp; int base; int rx, ry; };
  const O objects[] = {{38, "red", 40, 12, 10}, {39, "green", 110, 10, 8}};
  for (const O &o : objects) blob(s, slot_x(o.slot), slot_y(o.slot), 16, 16, o.rx, o.ry, o.ramp, o.base, 500 + o.slot);
  // The world-map markers: a town of roofs and a castle of towers.
  static const int three[3][3] = {{2, 12, 10}, {17, 8, 12}, {9, 19, 11}};
  figure_at(s, slot_x(31), slot_y(31), 32, 32, [](BITMAP *t) { houses(t, three, 3); });
  ground(s, slot_x(32), slot_y(32), 32, 32, "green", 120, 332);
  rectfill(s, slot_x(32) + 6, slot_y(32) + 10, slot_x(32) + 25, slot_y(32) + 28, ramp_colour("grey", 5));
  for (int k = 0; k < 3; ++k)
    rectfill(s, slot_x(32) + 4 + k * 10, slot_y(32) + 4, slot_x(32) + 9 + k * 10, slot_y(32) + 12, ramp_colour("grey", 3));
  // Town picture of Block 1 elsewhere.
  ground(s, 192, 0, 32, 32, "green", 120, 190);
  figure_at(s, 192, 0, 32, 32, [](BITMAP *t) { houses(t, three, 3); });
  mountain(s, slot_x(7), slot_y(7));

  // Large decorations of the map view.
  ground(s, 2503, 73, 48, 48, "blue", 140, 701, true);        // water
  ground(s, 2504, 8, 48, 48, "moss", 130, 702, true);         // swamp and marsh
  ground(s, 2490, 396, 47, 43, "brown", 100, 703, true);      // rocky hills
  ground(s, 2424, 456, 48, 48, "moss", 150, 704, true);       // bog
  ground(s, 2490, 586, 44, 44, "green", 100, 705, true);      // meadow
  wetland(s, 2504, 8, 48, 48, 706);
  wetland(s, 2424, 456, 48, 48, 707);
  for (int k = 0; k < 7; ++k)  // the stones of the rocky hills
    figure_at(s, 2490 + 8 + hash_noise(k, 1, 708) % 26, 396 + 8 + hash_noise(k, 2, 708) % 22, 9, 8, [](BITMAP *t) {
      ellipsefill(t, 4, 4, 3, 2, material_shade("grey", 9));
      putpixel(t, 3, 3, material_shade("grey", 13));
    });
  for (int k = 0; k < 12; ++k)
    putpixel(s, 2496 + hash_noise(k, 1, 706) % 32, 592 + hash_noise(k, 2, 706) % 32, ramp_colour(k % 2 ? "red" : "yellow", 8));
  ground(s, 2489, 330, 53, 44, "grey", 130, 707, true);       // mountains over the hidden caves
  tree_top(s, 2487, 199, 48, "green", 708);                   // forest of the main world map
  tree_top(s, 2428, 262, 42, "green", 709);
  tree_top(s, 2490, 264, 48, "green", 710);
  tree_top(s, 2422, 712, 48, "moss", 711);                    // jungle
  tree_top(s, 2488, 1096, 48, "ice", 712);                    // snowy forest
  // The trees of towns at (2490,904) and (2494,1036) are the starter tiles'.
  blob(s, 2493, 845, 19, 19, 16, 14, "green", 110, 715);      // a bush
  blob(s, 2109, 653, 19, 19, 16, 14, "green", 130, 716);
  // The towns, castles and the pyramid of the world maps.
  static const int town[5][3] = {{6, 10, 12}, {24, 6, 14}, {4, 26, 13}, {22, 24, 12}, {36, 16, 10}};
  static const int port[4][3] = {{4, 8, 12}, {20, 4, 13}, {34, 10, 12}, {14, 20, 14}};
  figure_at(s, 1880, 1128, 48, 48, [](BITMAP *t) { houses(t, town, 5); });
  figure_at(s, 1816, 1136, 52, 40, [](BITMAP *t) { houses(t, port, 4); });
  figure_at(s, 1758, 1134, 38, 34, [](BITMAP *t) { castle(t, 38, 34); });
  figure_at(s, 1698, 1131, 39, 37, [](BITMAP *t) { pyramid(t, 39, 37); });  // on the southern isle
  // Fog: black over unexplored cells, a dithered veil over cells out of sight.
  rectfill(s, 2490, 458, 2490 + 43, 458 + 43, ramp_colour("grey", 15));
  for (int y = 0; y < 44; ++y)
    for (int x = 0; x < 44; ++x) {
      if ((x + y) % 2 == 0) putpixel(s, 1898 + x, 594 + y, ramp_colour("grey", 15));
      if ((x + y) % 2 == 0) putpixel(s, 2122 + x, 602 + y, ramp_colour("moss", 7));
    }
}

}  // namespace

// Before the starter tiles, which clear the transparent cell last.
SHEET_PAINTER(world_tiles, 800, paint_world_tiles);
