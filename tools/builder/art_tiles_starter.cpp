// The starter tiles of the top sheet row: ground, water, walls, floors,
// doors, chests, stairs, trees, and the transparent cell every Block without
// a picture of its own points at.
#include <algorithm>
#include <cmath>

#include "art_tools.h"
#include "builder.h"

namespace {

constexpr int row = 0;

void grass(BITMAP *s, int ox) {
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      int v = 128 + smooth_noise(x + 7, y + 3, 8, 11) / 4 + (hash_noise(x, y, 12) >> 3);
      // Blades: a few bright and dark flecks.
      int h = hash_noise(x, y, 13);
      if (h > 246) v = 70;
      if (h < 8) v = 200;
      put_shade(s, ox + x, row + y, "green", v);
    }
}

void road(BITMAP *s, int ox) {
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      int v = 60 + smooth_noise(x, y, 6, 21) / 3 + (hash_noise(x, y, 22) >> 2);
      if (hash_noise(x, y, 23) > 240) v += 70;  // pebbles
      put_shade(s, ox + x, row + y, "sand", v);
    }
}

// Wavelets: bright crests along slanted sine lines, tiling every 32 pixels.
void water_pixel(BITMAP *s, int px, int py, int x, int y) {
  x &= 31, y &= 31;
  double w = std::sin((x * 2 + y * 3) * 3.14159265 / 16.0) + std::sin((x - y * 2) * 3.14159265 / 16.0) * 0.5;
  int v = 150 - static_cast<int>(w * 40) + (hash_noise(x, y, 31) >> 4);
  put_shade(s, px, py, "blue", v);
}

void water(BITMAP *s, int ox) {
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) water_pixel(s, ox + x, row + y, x, y);
}

// Water over the lower part of the party's figure (drawn masked).
void water_over_party(BITMAP *s, int ox) {
  for (int y = 18; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      if (y == 18 && (x + hash_noise(x, 0, 33) % 3) % 4 == 0) continue;
      if ((x + y) % 2 && y < 22) continue;
      put_shade(s, ox + x, row + y, "blue", 70 + (hash_noise(x, y, 32) >> 3) + (y - 18) * 5);
    }
}

void flagstones(BITMAP *s, int ox, int seed) {
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const int bx = (y / 16) % 2 ? (x + 8) % 32 : x;
      const bool joint = y % 16 == 15 || bx % 16 == 15;
      int v = joint ? 215 : 95 + (hash_noise(bx / 16 + 4, y / 16, seed) >> 3) + (hash_noise(x, y, seed + 1) >> 4);
      if (!joint && (y % 16 == 0 || bx % 16 == 0)) v -= 30;  // lit edge
      put_shade(s, ox + x, row + y, "grey", v);
    }
}

void stone_wall(BITMAP *s, int ox) {
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const int course = y / 8;
      const int bx = (x + (course % 2) * 6) % 32;
      const bool joint = y % 8 == 7 || bx % 12 == 11;
      int v = joint ? 225 : 110 + (hash_noise(bx / 12, course, 41) >> 3) + (hash_noise(x, y, 42) >> 3);
      if (!joint && y % 8 == 0) v -= 40;
      put_shade(s, ox + x, row + y, "grey", v);
    }
}

void wooden_floor(BITMAP *s, int ox) {
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const bool seam = y % 8 == 7 || (x + (y / 8) * 11) % 32 == 0;
      int v = seam ? 220 : 80 + smooth_noise(x * 4, y, 16, 51) / 4 + (hash_noise(x, y / 2, 52) >> 4);
      put_shade(s, ox + x, row + y, "brown", v);
    }
}

void door(BITMAP *s, int ox, bool open) {
  stone_wall(s, ox);
  const int x0 = ox + 6, x1 = ox + 25;
  if (open) {
    rectfill(s, x0, row + 4, x1, row + 31, ramp_colour("grey", 15));
    // The leaf turned against the frame.
    for (int y = 4; y < 32; ++y)
      for (int x = 0; x < 4; ++x) put_shade(s, x0 + x, row + y, "brown", 90 + x * 20);
  } else {
    for (int y = 4; y < 32; ++y)
      for (int x = x0; x <= x1; ++x) {
        const bool plank = (x - x0) % 5 == 4;
        put_shade(s, x, row + y, "brown", plank ? 200 : 70 + (hash_noise(x, y, 61) >> 4));
      }
    hline(s, x0, row + 10, x1, ramp_colour("grey", 8));
    hline(s, x0, row + 24, x1, ramp_colour("grey", 8));
    circlefill(s, x1 - 4, row + 18, 1, ramp_colour("gold", 2));
  }
  rect(s, x0 - 1, row + 3, x1 + 1, row + 31, ramp_colour("grey", 12));
}

// The leaf of a stout door, drawn masked over a wall: heavy oak with iron
// bands, or a door all of iron with rivets. What lies outside it stays 0.
void stout_door(BITMAP *s, int ox, int oy, bool iron) {
  rectfill(s, ox, oy, ox + 31, oy + 31, 0);
  const int x0 = ox + 6, x1 = ox + 25;
  for (int y = 4; y < 32; ++y)
    for (int x = x0; x <= x1; ++x) {
      const bool seam = (x - x0) % 5 == 4;
      if (iron) put_shade(s, x, oy + y, "grey", seam ? 200 : 120 + (hash_noise(x, y, 63) >> 4));
      else put_shade(s, x, oy + y, "brown", seam ? 230 : 120 + (hash_noise(x, y, 62) >> 4));
    }
  for (int band : {8, 17, 26}) {
    rectfill(s, x0, oy + band, x1, oy + band + 1, ramp_colour("grey", iron ? 12 : 9));
    if (iron)
      for (int x = x0 + 2; x < x1; x += 4) putpixel(s, x, oy + band, ramp_colour("grey", 3));
  }
  circle(s, x1 - 5, oy + 21, 2, ramp_colour(iron ? "grey" : "gold", iron ? 4 : 3));
  rect(s, x0 - 1, oy + 3, x1 + 1, oy + 31, ramp_colour("grey", 13));
}

void chest(BITMAP *s, int ox, bool open) {
  const int x0 = ox + 5, x1 = ox + 26, y0 = row + 13, y1 = row + 28;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) put_shade(s, x, y, "brown", 60 + (y - y0) * 6 + (hash_noise(x, y, 71) >> 4));
  rect(s, x0, y0, x1, y1, ramp_colour("brown", 14));
  vline(s, x0 + 5, y0, y1, ramp_colour("gold", 4));
  vline(s, x1 - 5, y0, y1, ramp_colour("gold", 4));
  if (open) {
    rectfill(s, x0 + 1, y0 + 1, x1 - 1, y0 + 4, ramp_colour("brown", 15));
    for (int k = 0; k < 6; ++k) putpixel(s, x0 + 4 + k * 3, y0 + 2, ramp_colour("gold", k % 2 ? 0 : 1));
    // The lid stands up behind.
    for (int y = y0 - 9; y < y0; ++y)
      for (int x = x0; x <= x1; ++x) put_shade(s, x, y, "brown", 40 + (y0 - y) * 8);
    rect(s, x0, y0 - 9, x1, y0 - 1, ramp_colour("brown", 14));
  } else {
    for (int y = y0 - 6; y < y0; ++y)
      for (int x = x0; x <= x1; ++x) put_shade(s, x, y, "brown", 30 + (y - y0 + 6) * 10);
    rect(s, x0, y0 - 6, x1, y0, ramp_colour("brown", 14));
    rectfill(s, ox + 14, y0 - 2, ox + 17, y0 + 3, ramp_colour("gold", 1));
    putpixel(s, ox + 15, y0 + 1, ramp_colour("gold", 12));
  }
}

// Steps in a stone frame: going down they narrow and darken into the deep,
// going up they widen and brighten towards the landing. Each tread has a
// lit front edge and a dark riser under it.
void stairs(BITMAP *s, int ox, bool down) {
  flagstones(s, ox, 81);
  rectfill(s, ox + 5, row + 3, ox + 26, row + 28, material_shade("grey", 0));
  for (int k = 0; k < 6; ++k) {
    const int y = row + 4 + k * 4;
    const int inset = down ? k : 5 - k;  // the far steps look narrower
    const int light = down ? 12 - k * 2 : 4 + k * 2;
    rectfill(s, ox + 6 + inset, y, ox + 25 - inset, y + 3, material_shade("grey", light));
    hline(s, ox + 6 + inset, y, ox + 25 - inset, material_shade("grey", light + 2));
    hline(s, ox + 6 + inset, y + 3, ox + 25 - inset, material_shade("grey", light - 4));
  }
  rect(s, ox + 5, row + 3, ox + 26, row + 28, ramp_colour("grey", 13));
}

void level_exit(BITMAP *s, int ox) {
  grass(s, ox);
  // A trodden path leading off the edge of the map.
  for (int y = 0; y < 32; ++y)
    for (int x = 10; x < 22; ++x)
      if (hash_noise(x, y, 91) > 60) put_shade(s, ox + x, row + y, "sand", 90 + (hash_noise(x, y, 92) >> 3));
}

void tree(BITMAP *s, int ox, bool spruce, int seed) {
  // Trunk.
  for (int y = 20; y < 30; ++y)
    for (int x = 14; x < 18; ++x) put_shade(s, ox + x, row + y, "brown", 120 + (x - 14) * 30);
  for (int y = 1; y < 26; ++y)
    for (int x = 1; x < 31; ++x) {
      bool in;
      if (spruce) {
        const int half = (y % 8) + y / 3;  // tiers widening downwards
        in = y < 24 && std::abs(x - 16) <= half / 2 + 1;
      } else {
        const int dx = x - 16, dy = y - 12;
        in = dx * dx + dy * dy * 13 / 10 < 150 + (hash_noise(x / 3, y / 3, seed) >> 3);
      }
      if (!in) continue;
      // Light from the upper left.
      // Spruces are a darker green than leafy trees.
      int v = 100 + (x - 16) * 4 + (y - 12) * 3 + (smooth_noise(x, y, 4, seed) >> 2) - (spruce ? 70 : 30);
      put_shade(s, ox + x, row + y, "green", v);
    }
}

void forest(BITMAP *s, int ox) {
  // Two small trees side by side.
  BITMAP *t = create_bitmap_ex(8, 32, 32);
  clear_to_color(t, 0);
  tree(t, 0, true, 101);
  stretch_sprite(s, t, ox - 2, row + 6, 24, 24);
  stretch_sprite(s, t, ox + 12, row + 2, 22, 26);
  destroy_bitmap(t);
}

// The map view draws water as a 48 x 48 picture over the cell and its
// border (placed 8 pixels up and left), so neighbouring water merges and the
// shore gets a ragged edge.
void water_decoration(BITMAP *s, int x0, int y0) {
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 48; ++x) {
      const int out = std::max(std::max(8 - x, x - 39), std::max(8 - y, y - 39));  // > 0 outside the cell
      if (out > 0 && hash_noise(x, y, 35) * 8 / 256 + smooth_noise(x, y, 6, 36) * 4 / 256 < out * 2) continue;
      water_pixel(s, x0 + x, y0 + y, x - 8, y - 8);
    }
}

// Fog over the map: solid over the cell for unexplored ground, a dither for
// ground explored but out of sight; both fade out over the 6-pixel border
// the 44 x 44 picture spills onto the neighbours.
void fog(BITMAP *s, int x0, int y0, bool solid) {
  const int c = ramp_colour("grey", 15);
  for (int y = 0; y < 44; ++y)
    for (int x = 0; x < 44; ++x) {
      const int out = std::max(std::max(6 - x, x - 37), std::max(6 - y, y - 37));
      const int density = out > 0 ? 12 - out * 2 : solid ? 16 : 9;  // of 16
      if (dither4(x, y) < density) putpixel(s, x0 + x, y0 + y, c);
    }
}

void paint_big_tree(BITMAP *s, int x0, int y0, int w, int h, bool spruce, int seed) {
  BITMAP *t = create_bitmap_ex(8, 32, 32);
  clear_to_color(t, 0);
  tree(t, 0, spruce, seed);
  stretch_sprite(s, t, x0, y0, w, h);
  destroy_bitmap(t);
  outline_figure(s, x0, y0, w, h);
}

void forest_cluster(BITMAP *s, int x0, int y0, int w, int h) {
  paint_big_tree(s, x0 + w / 3, y0, w * 2 / 3, h * 2 / 3, false, 121);
  paint_big_tree(s, x0, y0 + h / 6, w * 3 / 5, h * 3 / 4, true, 122);
  paint_big_tree(s, x0 + w / 4, y0 + h / 3, w * 3 / 4, h * 2 / 3, false, 123);
}

void map_decorations(BITMAP *s) {
  water_decoration(s, 2503, 73);  // Block 14
  fog(s, 2490, 458, true);        // unexplored
  fog(s, 1898, 594, false);       // explored, out of sight
  // Stairs down have no base picture: the 53 x 44 picture at (-7,-6) is all.
  BITMAP *t = create_bitmap_ex(8, 32, 32);
  clear_to_color(t, 0);
  stairs(t, 0, true);
  rectfill(s, 2489 + 3, 330 + 3, 2489 + 7 + 35, 330 + 6 + 34, ramp_colour("grey", 14));
  blit(t, s, 0, 0, 2489 + 7, 330 + 6, 32, 32);
  destroy_bitmap(t);
  // Trees: the world map's forest, oak and spruce, and the same in towns.
  forest_cluster(s, 2487, 199, 49, 48);  // Blocks 2 and 414 share it
  paint_big_tree(s, 2428, 262, 42, 50, true, 124);   // Block 37, world map
  // Off the world map the game calls Block 2 "A beatiful spruce." and Block
  // 37 "A beatiful oak.": the pictures the map view draws for them agree.
  paint_big_tree(s, 2490, 904, 44, 40, true, 126);    // Blocks 2, 1058, 414 on other levels
  paint_big_tree(s, 2494, 1036, 38, 44, false, 125);  // Blocks 37, 678 on other levels
}

void paint_starter_tiles(BITMAP *s) {
  grass(s, 0);
  road(s, 32);
  water(s, 64);
  water_over_party(s, 96);
  flagstones(s, 128, 1);
  stone_wall(s, 160);
  door(s, 320, false);
  door(s, 352, true);
  stout_door(s, 1600, 320, false);  // Blocks 112 and 114
  stout_door(s, 1824, 448, true);   // Blocks 117 and 119
  chest(s, 384, false);
  chest(s, 416, true);
  stairs(s, 448, true);
  stairs(s, 480, false);
  level_exit(s, 512);
  wooden_floor(s, 544);
  tree(s, 576, true, 111);
  tree(s, 608, false, 112);
  forest(s, 640);
  // The overlays drawn over a ground get the dark rim of every figure.
  outline_figure(s, 384, row, 64, 32);
  outline_figure(s, 576, row, 96, 32);
  map_decorations(s);
  // The transparent cell (2496,1184) stays 0: nothing is painted there.
  rectfill(s, 2496, 1184, 2527, 1215, 0);
}

}  // namespace

// Runs late so that no other painter leaves pixels in the transparent cell.
SHEET_PAINTER(starter_tiles, 900, paint_starter_tiles);
