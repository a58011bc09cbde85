// Spell icons of the mind and the senses: heads and what befalls them, sleep,
// slowness and haste, lightness, the unseen, eyes, ears and knowing, light,
// the rainbow and the hallucinating mushroom.
#include <cmath>

#include "art_spell_motifs.h"

namespace spell_art {

// --- the mind -----------------------------------------------------------------

// A head and what befalls it: 0 confusion, 1 stars, 2 terror, 3 a clear
// light, 4 rage, 5 confusion for many, 6 hallucination.
void head(const Icon &ic, const Tone &t, int variant) {
  if (variant == 3) glow(ic, 16, 12, 14, holy, 90);
  if (variant == 4) glow(ic, 16, 12, 14, blood, 90);
  if (variant == 5) {
    for (int k = 0; k < 3; ++k) spiral(ic, 6 + k * 10, 7 + (k % 2) * 3, 4, bright(t));
  }
  head_shape(ic, 16, 14, variant == 4 ? Tone{"red", 6, 15} : t, o());
  switch (variant) {
    case 0: spiral(ic, 16, 13, 6, colour_of("yellow", 13)); break;
    case 1:
      for (int k = 0; k < 4; ++k) {
        const double a = pi + k * pi / 3;
        star_shape(ic, 16 + static_cast<int>(std::cos(a) * 11), 9 + static_cast<int>(std::sin(a) * 6), 3, 1, 5,
                   shock, o());
      }
      break;
    case 2:
      ellipsefill(ic.sheet, ic.ox + 16, ic.oy + 17, 2, 3, o());
      circlefill(ic.sheet, ic.ox + 13, ic.oy + 11, 1, colour_of("grey", 0));
      circlefill(ic.sheet, ic.ox + 19, ic.oy + 11, 1, colour_of("grey", 0));
      break;
    case 3: sparkle(ic, 16, 12, colour_of("grey", 0)); break;
    case 4:
      bar(ic, 11, 10, 14, 12, 1, colour_of("warm", 2));
      bar(ic, 21, 10, 18, 12, 1, colour_of("warm", 2));
      break;
    case 5: break;
    case 6:
      for (int k = 0; k < 3; ++k) ring(ic, 16, 13, 3 + k * 3, 3 + k * 3, colour_of(k % 2 ? "green" : "red", 3));
      break;
  }
}

void moon(const Icon &ic, const Tone &t, int) {
  glow(ic, 12, 14, 12, t, 70);
  BITMAP *m = new_mask();
  circlefill(m, 12, 15, 9, 1);
  circlefill(m, 16, 12, 8, 0);
  fill_mask(ic, holy, 5, 10, 0, 150, o());
  // Z z
  bar(ic, 18, 18, 25, 18, 1, colour_of("grey", 1));
  bar(ic, 25, 18, 18, 25, 1, colour_of("grey", 1));
  bar(ic, 18, 25, 25, 25, 1, colour_of("grey", 1));
  bar(ic, 24, 6, 28, 6, 1, colour_of("grey", 3));
  bar(ic, 28, 6, 24, 10, 1, colour_of("grey", 3));
  bar(ic, 24, 10, 28, 10, 1, colour_of("grey", 3));
}

void hourglass(const Icon &ic, const Tone &t, int) {
  BITMAP *m = new_mask();
  triangle(m, 8, 5, 24, 5, 16, 16, 1);
  triangle(m, 8, 27, 24, 27, 16, 16, 1);
  fill_mask(ic, {"ice", 0, 6}, 10, 5, 0, 120, o());
  BITMAP *s = new_mask();
  triangle(s, 11, 9, 21, 9, 16, 15, 1);
  triangle(s, 11, 27, 21, 27, 16, 22, 1);
  fill_mask(ic, {"sand", 1, 10}, 12, 9, 0, 200, -1);
  bar(ic, 6, 3, 26, 3, 2, colour_of("brown", 8));
  bar(ic, 6, 28, 26, 28, 2, colour_of("brown", 8));
}

// Boots: 0 winged for speed, 1 frozen into ice.
void boot(const Icon &ic, const Tone &t, int variant) {
  if (variant == 1) glow(ic, 16, 20, 14, cold, 100);
  BITMAP *m = new_mask();
  rectfill(m, 10, 6, 17, 22, 1);
  ellipsefill(m, 18, 24, 9, 4, 1);
  fill_mask(ic, {"brown", 2, 13}, 10, 6, 0, 220, o());
  if (variant == 0) {
    BITMAP *w = new_mask();
    triangle(w, 9, 10, 1, 4, 3, 14, 1);
    triangle(w, 9, 14, 0, 12, 3, 18, 1);
    fill_mask(ic, {"grey", 0, 6}, 2, 6, 0, 150, o());
    for (int k = 0; k < 3; ++k) bar(ic, 22, 8 + k * 4, 30, 8 + k * 4, 1, bright(t));
  } else {
    for (int y = 14; y < 29; ++y)
      for (int x = 5; x < 29; ++x)
        if ((x * 3 + y * 5) % 7 == 0) ic.put(x, y, colour_of("ice", 1));
    ring(ic, 16, 22, 13, 8, colour_of("ice", 2));
  }
}

void feather(const Icon &ic, const Tone &t, int) {
  glow(ic, 16, 14, 15, t, 60);
  BITMAP *m = new_mask();
  ellipsefill(m, 18, 12, 5, 10, 1);
  fill_mask(ic, {"grey", 0, 6}, 16, 3, 0, 160, o());
  bar(ic, 12, 28, 21, 4, 1, colour_of("grey", 8));
  for (int k = 0; k < 3; ++k) bar(ic, 6 + k * 3, 28, 10 + k * 3, 24, 1, bright(t));
}

void invisible_figure(const Icon &ic, const Tone &t, int) {
  BITMAP *m = new_mask();
  circlefill(m, 16, 8, 5, 1);
  int body[] = {8, 30, 10, 15, 16, 13, 22, 15, 24, 30};
  polygon(m, 5, body, 1);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      if (m->line[y][x] && (x + y) % 3 == 0) ic.put(x, y, (x + y) % 2 ? bright(t) : mid(t));
}

// --- sight and hearing -------------------------------------------------------------

// Eyes: 0 seeing the unseen, 1 blinded, 2 opening, 3 blurred (or another shape).
void eye(const Icon &ic, const Tone &t, int variant) {
  if (variant == 2) glow(ic, 16, 16, 15, holy, 90);
  eye_shape(ic, 16, 16, 12, t, o());
  switch (variant) {
    case 0:
      for (int k = 0; k < 5; ++k) ic.put(5 + k * 5, 27, bright(t)), ic.put(5 + k * 5, 5, bright(t));
      break;
    case 1: bar(ic, 4, 4, 28, 28, 3, colour_of("red", 6)); break;
    case 2:
      for (int k = 0; k < 5; ++k) {
        const double a = pi + 0.3 + k * (pi - 0.6) / 4;
        bar(ic, 16 + static_cast<int>(std::cos(a) * 11), 16 + static_cast<int>(std::sin(a) * 9),
            16 + static_cast<int>(std::cos(a) * 15), 16 + static_cast<int>(std::sin(a) * 14), 1, colour_of("gold", 1));
      }
      break;
    case 3: spiral(ic, 16, 16, 9, colour_of("purple", 2)); break;
  }
}

void ear(const Icon &ic, const Tone &t, int) {
  BITMAP *m = new_mask();
  ellipsefill(m, 12, 15, 7, 10, 1);
  ellipsefill(m, 13, 14, 3, 6, 0);
  rectfill(m, 12, 19, 16, 27, 1);
  fill_mask(ic, skin, 6, 6, 10, 200, o());
  for (int k = 0; k < 3; ++k) ring(ic, 18, 15, 5 + k * 4, 6 + k * 4, k == 0 ? bright(t) : mid(t));
}

void magnifier(const Icon &ic, const Tone &t, int) {
  BITMAP *m = new_mask();
  rectfill(m, 4, 6, 20, 26, 1);
  fill_mask(ic, {"sand", 0, 8}, 4, 6, 0, 120, o());
  for (int k = 0; k < 4; ++k) bar(ic, 7, 10 + k * 4, 16, 10 + k * 4, 1, colour_of("brown", 10));
  bar(ic, 22, 22, 29, 29, 3, colour_of("brown", 9));
  ring(ic, 19, 17, 7, 7, o());
  ring(ic, 19, 17, 6, 6, colour_of("gold", 3));
  sphere(ic, 19, 17, 5, {"ice", 0, 6}, -1);
}

void target(const Icon &ic, const Tone &t, int) {
  ring(ic, 16, 16, 12, 12, bright(t));
  ring(ic, 16, 16, 8, 8, mid(t));
  ring(ic, 16, 16, 4, 4, bright(t));
  bar(ic, 16, 1, 16, 30, 1, colour_of("grey", 2));
  bar(ic, 1, 16, 30, 16, 1, colour_of("grey", 2));
  sphere(ic, 16, 16, 2, blood, -1);
}

// --- light --------------------------------------------------------------------

// Light: 0 a blessing's halo, 1 a lamp, 2 a flare, 3 a great flare, 4 the divine.
void light(const Icon &ic, const Tone &t, int variant) {
  const int r = variant == 3 ? 15 : variant == 2 ? 10 : 13;
  glow(ic, 16, 16, r + 1, t, 100);
  switch (variant) {
    case 0:
      ring(ic, 16, 9, 9, 3, colour_of("gold", 1));
      ring(ic, 16, 9, 8, 2, colour_of("gold", 3));
      for (int k = 0; k < 3; ++k) bar(ic, 10 + k * 6, 15, 8 + k * 8, 28, 1, colour_of("gold", 2));
      break;
    case 1:
      sphere(ic, 16, 14, 7, {"yellow", 15, 11}, o());
      bar(ic, 12, 23, 20, 23, 2, colour_of("brown", 9));
      bar(ic, 13, 26, 19, 26, 2, colour_of("brown", 11));
      break;
    case 2:
    case 3:
      star_shape(ic, 16, 16, variant == 3 ? 14 : 10, variant == 3 ? 4 : 3, variant == 3 ? 8 : 4, t, o());
      break;
    case 4:
      sphere(ic, 16, 16, 8, t, o());
      cross_shape(ic, 16, 16, 5, 2, {"grey", 0, 2}, -1);
      for (int k = 0; k < 8; ++k) {
        const double a = k * pi / 4;
        bar(ic, 16 + static_cast<int>(std::cos(a) * 10), 16 + static_cast<int>(std::sin(a) * 10),
            16 + static_cast<int>(std::cos(a) * 14), 16 + static_cast<int>(std::sin(a) * 14), 1, bright(t));
      }
      break;
  }
}

void rainbow(const Icon &ic, const Tone &, int) {
  const char *ramps[] = {"red", "warm", "yellow", "green", "blue", "purple"};
  const int shades[] = {4, 8, 13, 5, 3, 4};
  for (int k = 0; k < 6; ++k) {
    const double a = -pi / 2 - 0.7 + k * 0.28;
    bar(ic, 4, 28, 4 + static_cast<int>(std::cos(a + pi) * -26), 28 + static_cast<int>(std::sin(a) * 26), 2,
        colour_of(ramps[k], shades[k]));
  }
  sphere(ic, 4, 28, 3, {"grey", 0, 5}, o());
}

void mushroom(const Icon &ic, const Tone &t, int) {
  BITMAP *m = new_mask();
  ellipsefill(m, 16, 13, 12, 8, 1);
  rectfill(m, 4, 13, 28, 15, 0);
  fill_mask(ic, rose, 8, 6, 0, 200, o());
  BITMAP *s = new_mask();
  rectfill(s, 13, 14, 19, 28, 1);
  fill_mask(ic, {"sand", 0, 8}, 13, 14, 0, 150, o());
  for (int k = 0; k < 4; ++k) circlefill(ic.sheet, ic.ox + 9 + k * 5, ic.oy + 9 + (k % 2) * 2, 1, colour_of("grey", 0));
  for (int k = 0; k < 3; ++k) ring(ic, 16, 16, 14 + k, 14 + k, colour_of(k == 1 ? "green" : "purple", 3));
}

}  // namespace spell_art
