// The world's own tiles (the region x 1408..2367, y 0..223 of tamgraph, which
// no creature or item picture uses) and the large map decorations that the
// map view draws at fixed places of the sheet.
#include <cmath>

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

// A town on the maps: three houses of plastered walls under red roofs.
void houses(BITMAP *s, int x0, int y0) {
  BITMAP *t = create_bitmap_ex(8, 32, 32);
  clear_to_color(t, 0);
  static const int at[3][3] = {{2, 12, 10}, {17, 8, 12}, {9, 19, 11}};  // x, y, width
  for (const auto &h : at) {
    rectfill(t, h[0], h[1] + 5, h[0] + h[2] - 1, h[1] + 11, material_shade("sand", 12));
    triangle(t, h[0] - 1, h[1] + 5, h[0] + h[2], h[1] + 5, h[0] + h[2] / 2, h[1] - 1, material_shade("red", 8));
    rectfill(t, h[0] + h[2] / 2 - 1, h[1] + 8, h[0] + h[2] / 2, h[1] + 11, material_shade("brown", 3));
  }
  finish_figure(t, 0, 0, 32, 32);
  masked_blit(t, s, 0, 0, x0, y0, 32, 32);
  destroy_bitmap(t);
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
  houses(s, slot_x(31), slot_y(31));
  ground(s, slot_x(32), slot_y(32), 32, 32, "green", 120, 332);
  rectfill(s, slot_x(32) + 6, slot_y(32) + 10, slot_x(32) + 25, slot_y(32) + 28, ramp_colour("grey", 5));
  for (int k = 0; k < 3; ++k)
    rectfill(s, slot_x(32) + 4 + k * 10, slot_y(32) + 4, slot_x(32) + 9 + k * 10, slot_y(32) + 12, ramp_colour("grey", 3));
  // Town picture of Block 1 elsewhere.
  ground(s, 192, 0, 32, 32, "green", 120, 190);
  houses(s, 192, 0);

  // Large decorations of the map view.
  ground(s, 2503, 73, 48, 48, "blue", 140, 701, true);        // water
  ground(s, 2504, 8, 48, 48, "moss", 130, 702, true);         // swamp and marsh
  ground(s, 2490, 396, 47, 43, "brown", 100, 703, true);      // rocky hills
  ground(s, 2424, 456, 48, 48, "moss", 150, 704, true);       // bog
  ground(s, 2490, 586, 44, 44, "green", 100, 705, true);      // meadow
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
  for (int k = 0; k < 4; ++k) {                                // the towns of the world maps
    blob(s, 1880, 1128, 10 + k * 9, 24 - (k % 2) * 8, 7, 6, "red", 90, 720 + k);
    blob(s, 1816, 1136, 10 + k * 10, 20 - (k % 2) * 6, 7, 6, "red", 100, 724 + k);
  }
  blob(s, 1758, 1134, 19, 17, 16, 14, "grey", 100, 730);
  blob(s, 1698, 1131, 19, 18, 17, 15, "sand", 90, 731);        // a pyramid-like mark on the southern isle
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
