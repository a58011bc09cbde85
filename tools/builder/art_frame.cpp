// The screen frames: the exploration frame (66, and 68 for a one-character
// game), the battle panels (67 and the placement panel 12), the help overlay
// (62), the spell menu background with its title band (65) and the
// inventory background (63).
#include <algorithm>

#include "art_tools.h"
#include "media_painters.h"

namespace {

// Dark carved slate, a shade darker than the menu backdrop tile.
void slate(BITMAP *b, int x0, int y0, int x1, int y1, int seed) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      if (x < 0 || y < 0 || x >= b->w || y >= b->h) continue;
      const int v = smooth_noise(x, y, 20, seed) / 2 + smooth_noise(x, y, 6, seed + 1) / 4 + (hash_noise(x, y, seed) >> 3);
      int k = v * 4 / 256;
      if ((v * 4) % 256 > dither4(x, y) * 16 && k < 3) ++k;
      putpixel(b, x, y, ramp_colour("night", k));
    }
}

// A recessed window: a gold rim around (x, y, w, h), filled with `fill`
// (-1 leaves the inside as it is).
void window(BITMAP *b, int x, int y, int w, int h, int fill) {
  const int x1 = x + w - 1, y1 = y + h - 1;
  if (fill >= 0) rectfill(b, x, y, x1, y1, fill);
  // Outer bevel: lit top-left, shaded bottom-right, then a dark seam.
  bevel_rect(b, x - 3, y - 3, x1 + 3, y1 + 3, ramp_colour("gold", 2), ramp_colour("gold", 10));
  bevel_rect(b, x - 2, y - 2, x1 + 2, y1 + 2, ramp_colour("gold", 5), ramp_colour("gold", 13));
  rect(b, x - 1, y - 1, x1 + 1, y1 + 1, ramp_colour("night", 0));
  // Rivets in the corners.
  for (int cx : {x - 2, x1 + 2})
    for (int cy : {y - 2, y1 + 2}) {
      putpixel(b, cx, cy, ramp_colour("gold", 0));
    }
}

// The inside of a text window: very dark blue with a faint vertical sheen.
void inside(BITMAP *b, int x, int y, int w, int h) {
  for (int yy = y; yy < y + h; ++yy)
    for (int xx = x; xx < x + w; ++xx) {
      if (xx >= b->w || yy >= b->h) continue;
      const int v = 12 + (yy - y) * 36 / h + (hash_noise(xx, yy, 5) >> 5);
      put_shade(b, xx, yy, "night", v);
    }
}

void paint_frame(BITMAP *b, int one_character) {
  slate(b, 0, 0, b->w - 1, b->h - 1, 301);
  // The map view is drawn over its window; keep it black.
  window(b, 10, 10, 352, 352, 0);
  // The party panel.
  inside(b, 366, 10, 268, 346);
  window(b, 366, 10, 268, 346, -1);
  // The message window under the map. The map view covers (10,10) to
  // (361,361) and the window's area begins at y 362, so the rim between them
  // lies in the window's first rows, where no message line is written.
  inside(b, 10, 365, 624, 105);
  window(b, 10, 365, 624, 105, -1);
  // The clock box inside the panel (the clock text is drawn at (508,233)).
  rectfill(b, 506, 231, 639, 249, ramp_colour("night", 0));
  hline(b, 506, 231, 633, ramp_colour("gold", 9));
  hline(b, 506, 249, 633, ramp_colour("gold", 5));
  vline(b, 506, 231, 249, ramp_colour("gold", 9));
  vline(b, 633, 231, 249, ramp_colour("gold", 5));
  if (one_character) {
    // A lone hero: a small gold emblem under the clock marks the variant.
    for (int k = 0; k < 5; ++k) hline(b, 592 - k, 262 + k, 592 + k, ramp_colour("gold", 3 + k));
  }
}

void paint_battle_panel(BITMAP *b, int) {
  slate(b, 0, 0, b->w - 1, b->h - 1, 311);
  // The status area on top and the message line below it.
  inside(b, 4, 4, 632, 42);
  window(b, 4, 4, 632, 42, -1);
  inside(b, 4, 53, 632, 39);
  window(b, 4, 53, 632, 39, -1);
  hline(b, 0, 0, b->w - 1, ramp_colour("gold", 3));
}

// A dithered veil of the darkest blue over the backdrop tiles, for pages of
// text drawn on top: every other pixel stays transparent.
void veil(BITMAP *b, int x0, int y0, int x1, int y1) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if ((x + y) % 2 == 0) putpixel(b, x, y, ramp_colour("night", 0));
}

void paint_help_overlay(BITMAP *b, int) {
  veil(b, 0, 0, 233, 479);
  veil(b, 238, 0, 639, 479);
  vline(b, 235, 0, 479, ramp_colour("gold", 4));
  vline(b, 236, 0, 479, ramp_colour("gold", 10));
}

void title_band(BITMAP *b) {
  // (0,30) 640 x 30: copied onto the menu screens as their title strip.
  for (int y = 30; y < 60; ++y)
    for (int x = 0; x < 640; ++x) put_shade(b, x, y, "night", 120 - std::abs(y - 44) * 6 + (hash_noise(x, y, 7) >> 5));
  hline(b, 0, 30, 639, ramp_colour("gold", 2));
  hline(b, 0, 31, 639, ramp_colour("gold", 8));
  hline(b, 0, 58, 639, ramp_colour("gold", 8));
  hline(b, 0, 59, 639, ramp_colour("gold", 2));
}

// (0,30) 640 x 30: the strip draw_backdrop style 3 copies under the header
// of the menu screens, the sheets and the conversations. Those screens write
// their first rows of text inside it, so it is the backdrop itself with only
// a gold rule along its top, right under the header.
void header_strip(BITMAP *b) {
  for (int y = 30; y < 60; ++y)
    for (int x = 0; x < 640; ++x) putpixel(b, x, y, backdrop_colour(x, y));
  hline(b, 0, 30, 639, ramp_colour("gold", 2));
  hline(b, 0, 31, 639, ramp_colour("gold", 8));
}

void paint_spell_background(BITMAP *b, int) {
  slate(b, 0, 0, 639, 479, 321);
  header_strip(b);
  // The information area at the bottom right.
  inside(b, 273, 369, 367, 111);
  window(b, 276, 372, 361, 105, -1);
}

void paint_inventory_background(BITMAP *b, int) {
  slate(b, 0, 0, 639, 479, 331);
  title_band(b);
  inside(b, 6, 64, 366, 410);
  window(b, 6, 64, 366, 410, -1);
  inside(b, 380, 64, 254, 410);
  window(b, 380, 64, 254, 410, -1);
}

}  // namespace

MEDIA_PAINTER(frame, paint_frame);
MEDIA_PAINTER(battle_panel, paint_battle_panel);
MEDIA_PAINTER(help_overlay, paint_help_overlay);
MEDIA_PAINTER(spell_background, paint_spell_background);
MEDIA_PAINTER(inventory_background, paint_inventory_background);
