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

// The placement panel: its three lines of help (drawn at 426, 442 and 458,
// the panel's 42, 58 and 74) in one window.
void paint_placement_panel(BITMAP *b, int) {
  slate(b, 0, 0, b->w - 1, b->h - 1, 311);
  inside(b, 4, 36, 632, 54);
  window(b, 4, 36, 632, 54, -1);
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
  // The header: the member's portrait in its niche at (0, 0), the name and
  // magic points beside it.
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 640; ++x) put_shade(b, x, y, "night", 96 - std::abs(y - 15) * 4 + (hash_noise(x, y, 8) >> 5));
  rectfill(b, 0, 0, 31, 31, ramp_colour("night", 0));
  bevel_rect(b, 0, 0, 32, 32, ramp_colour("gold", 12), ramp_colour("gold", 5));
  header_strip(b);
  // The list of spells (and the bands of the table view) on a darker
  // inlay, a faint line between the list's rows so the eye follows a row.
  inside(b, 0, 60, 640, 290);
  for (int row = 0; row < 7; ++row)
    for (int x = 48; x < 624; x += 2) putpixel(b, x, 91 + 36 * row, ramp_colour("night", 6));
  hline(b, 0, 350, 639, ramp_colour("gold", 9));
  hline(b, 0, 351, 639, ramp_colour("gold", 4));
  // The mana usage and the key hints at the bottom left.
  inside(b, 0, 352, 271, 128);
  vline(b, 271, 352, 479, ramp_colour("gold", 10));
  // The information area at the bottom right.
  inside(b, 273, 369, 367, 111);
  window(b, 276, 372, 361, 105, -1);
}

// A panel of the inventory screen: the dark inside with a thin gold bevel on
// its outermost pixels, so texts two pixels in stay clear of it.
void inventory_panel(BITMAP *b, int x0, int y0, int x1, int y1) {
  inside(b, x0, y0, x1 - x0 + 1, y1 - y0 + 1);
  bevel_rect(b, x0, y0, x1, y1, ramp_colour("gold", 4), ramp_colour("gold", 11));
}

// The strip a panel's title stands on, underlined in gold on its last row.
void heading_strip(BITMAP *b, int x0, int y0, int x1, int rows) {
  for (int y = y0; y < y0 + rows - 1; ++y)
    for (int x = x0; x <= x1; ++x) put_shade(b, x, y, "night", 70 - (y - y0) * 3 + (hash_noise(x, y, 9) >> 5));
  hline(b, x0, y0 + rows - 1, x1, ramp_colour("gold", 7));
}

// A recessed 32 x 32 niche a portrait stands in.
void portrait_niche(BITMAP *b, int x, int y) {
  rectfill(b, x, y, x + 31, y + 31, ramp_colour("night", 0));
  bevel_rect(b, x, y, x + 31, y + 31, ramp_colour("gold", 12), ramp_colour("gold", 5));
}

void paint_inventory_background(BITMAP *b, int) {
  slate(b, 0, 0, 639, 479, 331);
  // The header: the shown member's (or the trader's) portrait and name, or
  // the ground list's title.
  for (int y = 0; y < 35; ++y)
    for (int x = 0; x < 640; ++x) put_shade(b, x, y, "night", 96 - std::abs(y - 17) * 4 + (hash_noise(x, y, 8) >> 5));
  hline(b, 0, 35, 639, ramp_colour("gold", 2));
  hline(b, 0, 36, 639, ramp_colour("gold", 9));
  // The worn items, ten lines from y 42, labels left of x 84.
  inventory_panel(b, 0, 38, 379, 213);
  // Every other line a shade lighter, so the eye follows a line across.
  for (int line = 1; line < 10; line += 2)
    for (int y = 42 + 16 * line; y < 58 + 16 * line; ++y)
      for (int x = 2; x < 378; ++x) put_shade(b, x, y, "night", 44 + (hash_noise(x, y, 4) >> 5));
  vline(b, 80, 42, 201, ramp_colour("night", 6));
  // Quiver and armour figures, the gold, and the transfer strip.
  inventory_panel(b, 381, 38, 639, 213);
  hline(b, 384, 96, 636, ramp_colour("gold", 11));
  for (int i = 0; i < 8; ++i) portrait_niche(b, 384 + 32 * i, 138);
  // The list and the item information, each under its title.
  inventory_panel(b, 0, 215, 379, 479);
  heading_strip(b, 1, 216, 378, 19);  // rows start at y 236
  inventory_panel(b, 381, 215, 639, 479);
  heading_strip(b, 382, 216, 638, 16);  // the weight line stands at y 232
}

}  // namespace

MEDIA_PAINTER(frame, paint_frame);
MEDIA_PAINTER(battle_panel, paint_battle_panel);
MEDIA_PAINTER(placement_panel, paint_placement_panel);
MEDIA_PAINTER(help_overlay, paint_help_overlay);
MEDIA_PAINTER(spell_background, paint_spell_background);
MEDIA_PAINTER(inventory_background, paint_inventory_background);
