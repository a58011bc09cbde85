// The small vocabulary the spell icons are drawn with: a 32 x 32 icon on
// the sheet, tones (a stretch of a palette ramp shaded light to dark), and
// shapes that are outlined and shaded so each reads at a glance.
#pragma once

#include <allegro.h>

// A stretch of a ramp from its light entry to its dark one (either order).
struct Tone {
  const char *ramp;
  int light, dark;
};

// One icon cell: x and y are 0..31 inside it; nothing is drawn outside it.
struct Icon {
  BITMAP *sheet;
  int ox, oy;
  void put(int x, int y, int colour) const;
  // v 0 (the tone's light end) .. 255 (its dark end), dithered.
  void shade(int x, int y, const Tone &tone, int v) const;
};

// The shapes below are drawn on a mask first: draw into it with the
// library's primitives in colour 1 (new_mask() gives it cleared), then
// fill_mask shades it and outlines it.
BITMAP *new_mask();
// Shades every mask pixel lighter towards (lx, ly) and darker away from it,
// within v from..to; an outline colour of -1 draws none.
void fill_mask(const Icon &icon, const Tone &tone, int lx, int ly, int from, int to, int outline);

// The plate every icon stands on: cool night for the magic school, warm
// wood for prayer.
void plate(const Icon &icon, int prayer);
// A soft dithered halo of the tone around (cx, cy).
void glow(const Icon &icon, int cx, int cy, int r, const Tone &tone, int strength);

void sphere(const Icon &icon, int cx, int cy, int r, const Tone &tone, int outline);
// A flame rising from (cx, base) of that width and height: outer, middle and core.
void flame(const Icon &icon, int cx, int base, int w, int h, const Tone &tone, int seed);
// A tapering streak from the tail to the head (a dart, a bolt, a trail).
void streak(const Icon &icon, int x0, int y0, int x1, int y1, int width, const Tone &tone, int outline);
void zigzag(const Icon &icon, const int *points, int count, int width, const Tone &tone, int outline);
void heater_shield(const Icon &icon, int cx, int top, int w, int h, const Tone &tone, int outline);
void cross_shape(const Icon &icon, int cx, int cy, int arm, int thick, const Tone &tone, int outline);
void drop_shape(const Icon &icon, int cx, int cy, int r, const Tone &tone, int outline);
void heart_shape(const Icon &icon, int cx, int cy, int s, const Tone &tone, int outline);
void skull_shape(const Icon &icon, int cx, int cy, int s, const Tone &tone, int outline);
void hand_shape(const Icon &icon, int cx, int cy, const Tone &tone, int outline);
void sword_shape(const Icon &icon, const Tone &blade, int outline);
void eye_shape(const Icon &icon, int cx, int cy, int w, const Tone &iris, int outline);
void head_shape(const Icon &icon, int cx, int cy, const Tone &tone, int outline);
void star_shape(const Icon &icon, int cx, int cy, int r_out, int r_in, int points, const Tone &tone, int outline);
void cloud_shape(const Icon &icon, int cx, int cy, int s, const Tone &tone, int outline);
void bricks(const Icon &icon, int top, int rows, const Tone &tone, int outline);
void web_lines(const Icon &icon, int cx, int cy, int r, int colour);
void spiral(const Icon &icon, int cx, int cy, int r, int colour);
void ring(const Icon &icon, int cx, int cy, int rx, int ry, int colour);
void rune_circle(const Icon &icon, int cx, int cy, int r, int colour);
void sparkle(const Icon &icon, int x, int y, int colour);
// A thick line of a flat colour.
void bar(const Icon &icon, int x0, int y0, int x1, int y1, int width, int colour);

// Colours used everywhere.
int colour_of(const char *ramp, int k);
int dark_outline();
