// The defeat picture (entry 57, 320 x 240, shown stretched to the screen):
// a fallen hero's sword on a barren hill under a blood-red storm.
#include <cmath>

#include "art_tools.h"
#include "media_painters.h"

namespace {

void paint_defeat(BITMAP *b, int) {
  const int w = b->w, h = b->h;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int cloud = smooth_noise(x, y * 2, 40, 401) / 2 + smooth_noise(x, y, 12, 402) / 4;
      put_shade(b, x, y, "red", 255 - y * 160 / h - cloud / 3 + 40);
    }
  // A pale, veiled moon.
  for (int y = 20; y < 70; ++y)
    for (int x = 220; x < 280; ++x) {
      const double d = std::hypot(x - 250, y - 45);
      if (d < 14) put_shade(b, x, y, "red", static_cast<int>(d * 4));
    }
  // The hill.
  for (int x = 0; x < w; ++x) {
    const double t = (x - w / 2.0) / (w / 2.0);
    const int top = 168 + static_cast<int>(t * t * 40) - smooth_noise(x, 0, 30, 403) / 20;
    for (int y = top; y < h; ++y)
      put_shade(b, x, y, "brown", 255 - (y == top ? 40 : 0) - (hash_noise(x, y, 404) >> 3) - (y - top) / 3);
  }
  // The sword, stuck in the ground, and the shield leaning on it.
  const int sx = 160, ground = 170;
  for (int y = ground - 62; y < ground + 4; ++y)
    for (int x = sx - 2; x <= sx + 2; ++x) put_shade(b, x, y, "grey", x < sx ? 60 : x == sx ? 20 : 150);
  rectfill(b, sx - 12, ground - 62, sx + 12, ground - 59, ramp_colour("gold", 6));
  rectfill(b, sx - 2, ground - 78, sx + 2, ground - 62, ramp_colour("brown", 10));
  circlefill(b, sx, ground - 80, 3, ramp_colour("gold", 4));
  for (int y = ground - 30; y < ground + 6; ++y)
    for (int x = sx + 6; x < sx + 34; ++x) {
      const int dx = x - (sx + 20), dy = y - (ground - 12);
      if (dx * dx * 4 / 3 + dy * dy / 2 < 170) put_shade(b, x, y, "brown", 140 + dx * 4);
    }
  circlefill(b, sx + 20, ground - 12, 3, ramp_colour("gold", 5));
  // Crows circling.
  for (int k = 0; k < 5; ++k) {
    const int cx = 60 + hash_noise(k, 1, 405) * 200 / 256, cy = 30 + hash_noise(k, 2, 405) % 60;
    const int c = ramp_colour("night", 0);
    line(b, cx - 4, cy - 2, cx, cy, c);
    line(b, cx, cy, cx + 4, cy - 2, c);
    putpixel(b, cx, cy + 1, c);
  }
}

}  // namespace

MEDIA_PAINTER(defeat, paint_defeat);
