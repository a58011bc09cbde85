// The splash picture and title background (entry 70) and the title menu
// labels (15) with their highlighted rows (16).
#include <cmath>

#include "art_lettering.h"
#include "art_tools.h"
#include "media_painters.h"

namespace {

constexpr int horizon = 300;
constexpr int large_font = 92;

int land_height(int x, int seed, int base, int amp) {
  return base - (smooth_noise(x, 0, 64, seed) * amp / 255) - (smooth_noise(x, 0, 16, seed + 1) * amp / 1000);
}

void sky_and_sea(BITMAP *b) {
  for (int y = 0; y < horizon; ++y)
    for (int x = 0; x < b->w; ++x) {
      // Night sky deepening upwards, a blood-red glow low over the sea.
      // Night sky lightening towards the horizon, where a blood-red glow
      // of the curse bleeds into it.
      const int v = y * 255 / horizon;
      const int glow_start = horizon - 70;
      put_shade(b, x, y, "night", v * 3 / 4 + (smooth_noise(x, y * 3, 48, 7) >> 3));
      if (y > glow_start) {
        const int glow = (y - glow_start) * 255 / 70;  // 0..255
        const int cloud = smooth_noise(x, y * 4, 60, 5);
        if (glow * 2 / 3 + cloud / 4 > 96 + dither4(x, y) * 8)
          put_shade(b, x, y, "red", 255 - glow / 3 - cloud / 8 + 8);
      }
    }
  // Stars, thinning towards the horizon.
  for (int i = 0; i < 420; ++i) {
    const int x = hash_noise(i, 1, 71) * 640 / 256 + hash_noise(i, 2, 71) % 3;
    const int y = hash_noise(i, 3, 71) * hash_noise(i, 4, 71) * (horizon - 80) / 65536;
    const int bright = hash_noise(i, 5, 71);
    putpixel(b, x, y, bright > 230 ? 255 : bright > 150 ? ramp_colour("grey", 2) : ramp_colour("grey", 6));
    if (bright > 248) {
      putpixel(b, x + 1, y, ramp_colour("grey", 4));
      putpixel(b, x - 1, y, ramp_colour("grey", 4));
      putpixel(b, x, y + 1, ramp_colour("grey", 4));
      putpixel(b, x, y - 1, ramp_colour("grey", 4));
    }
  }
  // The moon with a soft halo.
  const int mx = 548, my = 78;
  for (int y = my - 40; y <= my + 40; ++y)
    for (int x = mx - 40; x <= mx + 40; ++x) {
      const double d = std::hypot(x - mx, y - my);
      if (d < 17) {
        const int crater = smooth_noise(x * 2, y * 2, 9, 77) > 170 ? 40 : 0;
        put_shade(b, x, y, "yellow", 255 - static_cast<int>(d * 3) - crater / 2 - 10);
      } else if (d < 40) {
        // A soft halo, dithered into the sky.
        const int halo = static_cast<int>((40 - d) * 6);
        if (halo > dither4(x, y) * 16) put_shade(b, x, y, "night", 190 + halo / 5);
      }
    }
  // The sea: dark water with glinting wave lines and the moon's path.
  for (int y = horizon; y < b->h; ++y)
    for (int x = 0; x < b->w; ++x) {
      const int depth = (y - horizon) * 255 / (b->h - horizon);
      const double wave = std::sin(x * 0.07 + y * 0.9 + std::sin(y * 0.3) * 2) + std::sin(x * 0.023 - y * 0.5);
      int v = 40 + depth / 5 + static_cast<int>(wave * 14);
      const int dx = std::abs(x - mx);
      // Moonlight on the crests, kept clear of the version line at the bottom.
      if (dx < 22 + (y - horizon) / 3 && wave > 0.6 && hash_noise(x, y, 81) > 90 && !(y > 452 && x > 500)) {
        put_shade(b, x, y, "sea", 200 - dx * 2);
        continue;
      }
      put_shade(b, x, y, "blue", 255 - v);
    }
  // Red glints of the curse on the far water.
  for (int y = horizon; y < horizon + 24; ++y)
    for (int x = 0; x < b->w; ++x)
      if (hash_noise(x, y, 83) > 248) putpixel(b, x, y, ramp_colour("red", 3));
}

void isle(BITMAP *b, int x0, int x1, int base, int amp, int seed, int plateau_x0 = 0, int plateau_x1 = 0,
          int plateau_y = 0) {
  for (int x = x0; x < x1; ++x) {
    // Taper at both ends so the isle sits in the sea.
    const double t = static_cast<double>(x - x0) / (x1 - x0);
    const double taper = std::sin(t * 3.14159265);
    int top = base - static_cast<int>((base - land_height(x, seed, base, amp)) * std::sqrt(taper));
    if (plateau_x1 > plateau_x0) {
      // A hill under the castle: flat where it stands, sloping away.
      const int out = x < plateau_x0 ? plateau_x0 - x : x >= plateau_x1 ? x - plateau_x1 + 1 : 0;
      const int hill = plateau_y + out * out / 40 + (hash_noise(x / 4, 0, seed) >> 6);
      if (top > hill) top = hill;
    }
    for (int y = top; y < base + 6; ++y) {
      int v = 215 + (y - top) - (y == top ? 40 : 0);
      if (x > x0 + (x1 - x0) / 2 && y < top + 2) v -= 30;  // moonlit rim
      put_shade(b, x, y, "green", v + (hash_noise(x, y, seed) >> 4));
    }
  }
}

void tower(BITMAP *b, int x, int base, int w, int h, int seed) {
  const int top = base - h;
  for (int y = top; y < base; ++y)
    for (int xx = x; xx < x + w; ++xx) {
      const bool lit = xx > x + w * 2 / 3;  // the moon is to the right
      int v = (lit ? 150 : 200) + (hash_noise(xx / 3, y / 2, seed) >> 4);
      if ((y - top) % 6 == 5 && hash_noise(xx / 5, y, seed) > 128) v += 20;
      put_shade(b, xx, y, "grey", v);
    }
  // Crenellations.
  for (int xx = x - 1; xx < x + w + 1; ++xx)
    if (((xx - x) / 3) % 2 == 0)
      for (int y = top - 4; y < top; ++y) put_shade(b, xx, y, "grey", 190);
  // Lit windows.
  for (int k = 0; k < h / 22; ++k) {
    const int wy = top + 10 + k * 22;
    if (hash_noise(k, seed, 3) > 90) rectfill(b, x + w / 2 - 1, wy, x + w / 2 + 1, wy + 4, ramp_colour("gold", 1));
  }
}

void castle(BITMAP *b) {
  const int base = 266;
  // Curtain wall between the towers.
  for (int y = base - 34; y < base; ++y)
    for (int x = 70; x < 170; ++x) put_shade(b, x, y, "grey", 205 + (hash_noise(x / 4, y / 3, 5) >> 4));
  for (int x = 70; x < 170; ++x)
    if (((x - 70) / 4) % 2 == 0)
      for (int y = base - 39; y < base - 34; ++y) put_shade(b, x, y, "grey", 195);
  // The gate.
  rectfill(b, 112, base - 18, 127, base - 1, ramp_colour("grey", 15));
  circlefill(b, 119, base - 18, 7, ramp_colour("grey", 15));
  tower(b, 58, base, 18, 78, 11);
  tower(b, 160, base, 18, 70, 12);
  tower(b, 104, base - 30, 30, 92, 13);  // the keep
  // Pennant on the keep.
  vline(b, 119, base - 140, base - 126, ramp_colour("grey", 10));
  triangle(b, 120, base - 140, 120, base - 134, 130, base - 137, ramp_colour("red", 4));
}

void title(BITMAP *b) {
  const MonoFont &f = art_font(large_font);
  const char *name = "Tamvorisk";
  const int scale = 3;
  const int x = (b->w - letter_width(f, name, scale)) / 2;
  const int y = 14;
  // A drop shadow, a dark outline and a gold face lit from above.
  letter(b, f, name, x + 4, y + 4, ramp_colour("night", 0), scale);
  letter_outlined(b, f, name, x, y, ramp_colour("gold", 3), ramp_colour("brown", 15), scale);
  BITMAP *face = create_bitmap_ex(8, b->w, 90);
  clear_to_color(face, 0);
  letter(face, f, name, x, 0, 1, scale);
  for (int yy = 0; yy < face->h; ++yy)
    for (int xx = 0; xx < face->w; ++xx)
      if (face->line[yy][xx]) put_shade(b, xx, y + yy, "gold", yy * 255 / 66 - 20);
  destroy_bitmap(face);
}

void paint_splash(BITMAP *b, int) {
  sky_and_sea(b);
  isle(b, 470, 660, horizon + 2, 40, 31);  // a far isle
  isle(b, 560, 640, horizon + 4, 20, 33);
  castle(b);
  isle(b, -30, 250, horizon + 8, 60, 35, 40, 200, 258);  // the castle's isle
  title(b);
}

// The victory background: the same isles at dawn, the curse lifted.
void dawn_sky_and_sea(BITMAP *b) {
  const int sx = 420, sy = horizon;  // the sun on the horizon
  for (int y = 0; y < horizon; ++y)
    for (int x = 0; x < b->w; ++x) {
      const int v = y * 255 / horizon;
      if (v < 150) {
        put_shade(b, x, y, "blue", 255 - v * 4 / 3 + (smooth_noise(x, y * 3, 64, 17) >> 4));
      } else {
        const int t = (v - 150) * 255 / 105;  // 0..255 towards the horizon
        const int cloud = smooth_noise(x, y * 5, 70, 19);
        put_shade(b, x, y, "warm", 150 - t / 2 - (cloud > 180 ? 40 : 0));
      }
    }
  for (int y = horizon - 60; y < horizon; ++y)
    for (int x = sx - 60; x <= sx + 60; ++x) {
      const double d = std::hypot(x - sx, y - sy);
      if (d < 26) put_shade(b, x, y, "yellow", 255 - static_cast<int>(d));
      else if (d < 60 && (60 - d) * 6 > dither4(x, y) * 16) put_shade(b, x, y, "warm", static_cast<int>(d * 2));
    }
  for (int y = horizon; y < b->h; ++y)
    for (int x = 0; x < b->w; ++x) {
      const int depth = (y - horizon) * 255 / (b->h - horizon);
      const double wave = std::sin(x * 0.07 + y * 0.9 + std::sin(y * 0.3) * 2) + std::sin(x * 0.023 - y * 0.5);
      const int dx = std::abs(x - sx);
      if (dx < 30 + (y - horizon) / 2 && wave > 0.3 && hash_noise(x, y, 85) > 70) {
        put_shade(b, x, y, "gold", dx * 3);  // sunlight on the crests
        continue;
      }
      put_shade(b, x, y, "blue", 150 - depth / 4 - static_cast<int>(wave * 14));
    }
}

void paint_victory(BITMAP *b, int) {
  dawn_sky_and_sea(b);
  isle(b, 470, 660, horizon + 2, 40, 31);
  isle(b, 560, 640, horizon + 4, 20, 33);
  castle(b);
  isle(b, -30, 250, horizon + 8, 60, 35, 40, 200, 258);
}

const char *const labels[6] = {"New game", "Load game", "Options", "Credits", "Help", "Quit"};
constexpr int row_h = 46, label_w = 226;

void paint_title_labels(BITMAP *b, int highlighted) {
  const MonoFont &f = art_font(large_font);
  for (int s = 0; s < 6; ++s) {
    const int y0 = s * row_h;
    if (highlighted) {
      // A lit bar, opaque so that it covers the plain label beneath.
      for (int y = 4; y < row_h - 4; ++y)
        for (int x = 2; x < label_w - 2; ++x) {
          const int edge = std::min(std::min(x - 2, label_w - 3 - x), 12);
          const int mid = std::abs(y - row_h / 2);
          if (edge < 12 && mid > edge * 19 / 12) continue;  // rounded ends
          put_shade(b, x, y0 + y, "night", 150 + mid * 4 - edge * 3);
        }
      rect(b, 10, y0 + 4, label_w - 11, y0 + row_h - 5, 0);
      for (int x = 14; x < label_w - 14; ++x) {
        putpixel(b, x, y0 + 4, ramp_colour("gold", 2));
        putpixel(b, x, y0 + row_h - 5, ramp_colour("gold", 6));
      }
    }
    const int ty = y0 + (row_h - 20) / 2;
    letter_centred(b, f, labels[s], label_w / 2 + 1, ty + 1, ramp_colour("night", 0), -1);
    letter_centred(b, f, labels[s], label_w / 2, ty, highlighted ? ramp_colour("yellow", 15) : ramp_colour("gold", 2),
                   ramp_colour("brown", 15));
  }
}

}  // namespace

MEDIA_PAINTER(splash, paint_splash);
MEDIA_PAINTER(victory, paint_victory);
MEDIA_PAINTER(title_labels, paint_title_labels);
