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

void paint_world_tiles(BITMAP *s) {
  struct G { int slot; const char *ramp; int base; };
  const G grounds[] = {{0, "green", 120}, {1, "sand", 70},  {2, "sand", 100}, {3, "ice", 20},    {4, "ice", 60},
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
  // Objects drawn masked over a ground.
  struct O { int slot; const char *ramp; int base; int rx, ry; };
  const O objects[] = {{18, "brown", 80, 14, 4},  {19, "brown", 70, 12, 8},  {20, "red", 80, 8, 12},   {21, "brown", 90, 7, 9},
                       {22, "grey", 60, 13, 8},   {23, "blue", 60, 12, 10},  {24, "brown", 60, 9, 6},   {25, "grey", 120, 10, 10},
                       {26, "brown", 150, 7, 13}, {27, "brown", 200, 7, 13}, {28, "grey", 120, 8, 4},  {29, "purple", 40, 11, 13},
                       {30, "gold", 100, 6, 8},   {33, "grey", 240, 10, 8},  {34, "green", 140, 14, 12}, {35, "green", 90, 13, 8},
                       {36, "ice", 30, 11, 13},   {37, "brown", 180, 8, 13}, {38, "red", 40, 12, 10},   {39, "green", 110, 10, 8},
                       {40, "grey", 110, 12, 10}, {43, "fire", 60, 10, 13},  {44, "gold", 90, 9, 12},   {45, "brown", 120, 13, 12},
                       {46, "brown", 80, 11, 11}, {47, "grey", 190, 11, 6},  {48, "grey", 150, 5, 13},  {49, "grey", 20, 10, 5},
                       {50, "grey", 10, 13, 13},  {51, "blue", 30, 8, 11},   {61, "brown", 60, 14, 11}, {62, "grey", 60, 8, 14},
                       {63, "grey", 70, 6, 15},   {65, "grey", 120, 7, 10},  {67, "yellow", 150, 13, 10}, {68, "grey", 20, 8, 11},
                       {69, "yellow", 140, 12, 5}, {70, "grey", 80, 8, 8},   {72, "grey", 170, 14, 14}, {75, "grey", 200, 10, 14}};
  for (const O &o : objects) blob(s, slot_x(o.slot), slot_y(o.slot), 16, 16, o.rx, o.ry, o.ramp, o.base, 500 + o.slot);
  // The world-map markers: a town of roofs and a castle of towers.
  for (int k = 0; k < 3; ++k) blob(s, slot_x(31), slot_y(31), 8 + k * 8, 18 - (k % 2) * 6, 6, 5, "red", 90, 600 + k);
  ground(s, slot_x(32), slot_y(32), 32, 32, "green", 120, 332);
  rectfill(s, slot_x(32) + 6, slot_y(32) + 10, slot_x(32) + 25, slot_y(32) + 28, ramp_colour("grey", 5));
  for (int k = 0; k < 3; ++k)
    rectfill(s, slot_x(32) + 4 + k * 10, slot_y(32) + 4, slot_x(32) + 9 + k * 10, slot_y(32) + 12, ramp_colour("grey", 3));
  // Town picture of Block 1 elsewhere.
  ground(s, 192, 0, 32, 32, "green", 120, 190);
  for (int k = 0; k < 3; ++k) blob(s, 192, 0, 8 + k * 8, 18 - (k % 2) * 6, 6, 5, "red", 90, 610 + k);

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
