// Drawing helpers shared by the procedural painters: ramp colours,
// deterministic noise and small shapes on 8-bit bitmaps.
#pragma once

#include <allegro.h>

#include <cstdint>

// Index k of a named ramp of the master palette, clamped into the ramp.
int ramp_colour(const char *ramp, int k);
// Number of entries in a ramp (0 when there is no such ramp).
int ramp_length(const char *ramp);

// The house style of every figure, item, portrait and feature: each
// material is one hue ramp of the master palette (steel "grey", wood and
// leather "brown", gold "gold", flesh "skin", ...), light falls from the top
// left, and a dark rim separates the picture from what lies behind it.

// The outline colour of every masked picture (near black).
constexpr int outline_colour = 143;

// Shade k of a material ramp counted from its darkest entry (0) to its
// lightest, whichever way the ramp runs in the palette; clamped.
int material_shade(const char *ramp, int k);

// The colour `steps` shades lighter (steps > 0) or darker in the hue ramp of
// palette index c, clamped to the ramp; colours of no hue ramp stay as they are.
int shade_step(int c, int steps);

// Lights the pictures in a rectangle from the top left: every patch of one
// material (a hue ramp) gets a highlight `band` pixels wide along its top and
// left edges and a shadow along its bottom and right edges. Index 0 counts as
// empty; the edges of the rectangle count as edges.
void light_top_left(BITMAP *b, int x, int y, int w, int h, int band = 1);

// Rims every empty pixel of the rectangle that touches a drawn pixel
// sideways or up and down with outline_colour.
void outline_figure(BITMAP *b, int x, int y, int w, int h);

// Both, in the order the house style wants: light, then rim. The band grows
// with the picture (1 px per 32 px of width).
void finish_figure(BITMAP *b, int x, int y, int w, int h);

// Deterministic hash noise in 0..255 for integer coordinates and a seed.
inline int hash_noise(int x, int y, int seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                    static_cast<std::uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<int>((h ^ (h >> 16)) & 0xFF);
}

// Smooth value noise in 0..255 with the given cell size.
int smooth_noise(int x, int y, int cell, int seed);

// Fills a rectangle with a ramp, choosing the shade per pixel from a
// 0..255 value (noise, gradient) and an ordered dither.
void put_shade(BITMAP *b, int x, int y, const char *ramp, int value256);

// Ordered-dither threshold 0..15 for a pixel.
inline int dither4(int x, int y) {
  static const int m[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  return m[y & 3][x & 3];
}

// The colour of pixel (x, y) of the menu screens' 96 x 96 backdrop tile: a
// dark slate whose noise wraps at 96 pixels, so the tile repeats seamlessly.
int backdrop_colour(int x, int y);

// A filled rectangle outline of thickness 1 with a light top-left and a dark
// bottom-right edge (a bevel).
void bevel_rect(BITMAP *b, int x0, int y0, int x1, int y1, int light, int dark);
