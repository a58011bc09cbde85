// Spell icons of the arcane: portals and gates, a transfer, a cage,
// summoning circles and who answers them, runes broken and curses lifted,
// and the wand of the magic for items.
#include <cmath>

#include "art_spell_motifs.h"

namespace spell_art {

// --- moving ------------------------------------------------------------------------

// Portals: 0 a blink, 1 a caster going, 2 another sent between two, 3 many
// blinking, 4 the ripple of reality.
void portal(const Icon &ic, const Tone &t, int variant) {
  auto gate = [&](int cx, int cy, int rx, int ry) {
    for (int k = 0; k < 3; ++k) ring(ic, cx, cy, rx - k * 2, ry - k * 2, colour_of(t.ramp, t.light + k * 3));
  };
  switch (variant) {
    case 0:
      gate(22, 16, 7, 11);
      for (int k = 0; k < 4; ++k) ic.put(3 + k * 3, 22 - k * 2, bright(t));
      triangle(ic.sheet, ic.ox + 13, ic.oy + 11, ic.ox + 16, ic.oy + 16, ic.ox + 11, ic.oy + 16, bright(t));
      break;
    case 1:
      glow(ic, 16, 16, 14, t, 70);
      gate(16, 16, 10, 14);
      head_shape(ic, 16, 13, {"night", 10, 2}, -1);
      break;
    case 2:
      gate(8, 16, 5, 9);
      gate(24, 16, 5, 9);
      bar(ic, 10, 8, 22, 8, 1, colour_of("grey", 2));
      triangle(ic.sheet, ic.ox + 21, ic.oy + 5, ic.ox + 25, ic.oy + 8, ic.ox + 21, ic.oy + 11, colour_of("grey", 2));
      break;
    case 3:
      gate(8, 9, 5, 7);
      gate(24, 11, 5, 7);
      gate(15, 23, 5, 7);
      break;
    case 4:
      for (int k = 0; k < 5; ++k) ring(ic, 16, 16, 3 + k * 3, 2 + k * 2, colour_of(t.ramp, t.light + k * 2));
      break;
  }
}

void transfer(const Icon &ic, const Tone &t, int) {
  BITMAP *m = new_mask();
  arc(m, 16, 16, itofix(140), itofix(250), 11, 1);
  arc(m, 16, 16, itofix(140), itofix(250), 10, 1);
  arc(m, 16, 16, itofix(12), itofix(122), 11, 1);
  arc(m, 16, 16, itofix(12), itofix(122), 10, 1);
  triangle(m, 21, 4, 27, 7, 21, 11, 1);
  triangle(m, 11, 21, 5, 24, 11, 28, 1);
  fill_mask(ic, t, 10, 4, 0, 150, o());
  sphere(ic, 7, 8, 3, skin, o());
  sphere(ic, 25, 24, 3, skin, o());
}

void gate(const Icon &ic, const Tone &t, int) {
  glow(ic, 16, 17, 12, t, 100);
  BITMAP *m = new_mask();
  rectfill(m, 4, 8, 27, 30, 1);
  ellipsefill(m, 16, 9, 11, 7, 1);
  ellipsefill(m, 16, 13, 6, 5, 0);
  rectfill(m, 10, 13, 22, 30, 0);
  fill_mask(ic, stone, 5, 3, 0, 220, o());
  for (int y = 10; y < 30; ++y)
    for (int x = 11; x < 22; ++x)
      if ((x + y * 2) % 5 == 0) ic.put(x, y, bright(t));
}

void cage(const Icon &ic, const Tone &t, int) {
  for (int k = 0; k < 5; ++k) bar(ic, 6 + k * 5, 5, 6 + k * 5, 28, 2, colour_of("grey", 5));
  bar(ic, 4, 4, 28, 4, 2, colour_of("grey", 8));
  bar(ic, 4, 29, 28, 29, 2, colour_of("grey", 8));
  for (int k = 0; k < 5; ++k) ic.put(6 + k * 5, 6 + k, colour_of("grey", 1));
}

// --- summoning ------------------------------------------------------------------

// A rune circle and who answers: 0 a small beast, 1 the dead, 2 a demon,
// 3 an elemental, 4 a great beast, 5 a nocym, 6 a golem, 7 a behemoth.
void summon(const Icon &ic, const Tone &t, int variant) {
  glow(ic, 16, 22, 14, t, 70);
  BITMAP *m = new_mask();
  ellipsefill(m, 16, 25, 14, 5, 1);
  ellipsefill(m, 16, 25, 11, 3, 0);
  fill_mask(ic, t, 4, 20, 0, 120, -1);
  switch (variant) {
    case 0: {
      // A paw: the pad and four toes.
      BITMAP *p = new_mask();
      ellipsefill(p, 16, 16, 5, 4, 1);
      const int toes[4][2] = {{9, 10}, {13, 6}, {19, 6}, {23, 10}};
      for (const auto &toe : toes) ellipsefill(p, toe[0], toe[1], 2, 3, 1);
      fill_mask(ic, {"brown", 6, 15}, 10, 4, 10, 200, o());
      break;
    }
    case 4: {
      // A bear's head with its round ears and snout.
      BITMAP *b = new_mask();
      circlefill(b, 16, 13, 8, 1);
      circlefill(b, 9, 6, 3, 1);
      circlefill(b, 23, 6, 3, 1);
      fill_mask(ic, earth, 10, 5, 20, 210, o());
      ellipsefill(ic.sheet, ic.ox + 16, ic.oy + 16, 4, 3, colour_of("sand", 3));
      circlefill(ic.sheet, ic.ox + 16, ic.oy + 15, 1, dark_outline());
      ic.put(12, 11, dark_outline());
      ic.put(20, 11, dark_outline());
      break;
    }
    case 1: skull_shape(ic, 16, 13, 6, bone, o()); break;
    case 2: {
      head_shape(ic, 16, 11, {"red", 6, 15}, o());
      BITMAP *h = new_mask();
      triangle(h, 9, 6, 12, 8, 6, 0, 1);
      triangle(h, 23, 6, 20, 8, 26, 0, 1);
      fill_mask(ic, bone, 6, 0, 20, 150, o());
      break;
    }
    case 3:
      flame(ic, 11, 21, 8, 14, fire, 2);
      drop_shape(ic, 21, 17, 4, water, o());
      break;
    case 5: eye_shape(ic, 16, 13, 10, mind, o()); break;
    case 6: {
      BITMAP *g = new_mask();
      rectfill(g, 9, 4, 23, 20, 1);
      fill_mask(ic, stone, 9, 4, 0, 210, o());
      rectfill(ic.sheet, ic.ox + 11, ic.oy + 9, ic.ox + 14, ic.oy + 11, colour_of("warm", 3));
      rectfill(ic.sheet, ic.ox + 18, ic.oy + 9, ic.ox + 21, ic.oy + 11, colour_of("warm", 3));
      break;
    }
    case 7: {
      head_shape(ic, 16, 12, earth, o());
      BITMAP *h = new_mask();
      arc(h, 8, 10, itofix(40), itofix(128), 8, 1);
      arc(h, 8, 11, itofix(40), itofix(128), 8, 1);
      arc(h, 24, 10, itofix(0), itofix(88), 8, 1);
      arc(h, 24, 11, itofix(0), itofix(88), 8, 1);
      fill_mask(ic, bone, 8, 2, 20, 150, o());
      break;
    }
  }
}

// --- undoing magic ------------------------------------------------------------

// 0 a rune broken, 1 many broken, 2 magic forbidden, 3 a curse lifted.
void unmake(const Icon &ic, const Tone &t, int variant) {
  auto broken = [&](int cx, int cy, int r) {
    rune_circle(ic, cx, cy, r, bright(t));
    bar(ic, cx - r, cy + r / 3, cx + r, cy - r / 3, 2, dark_outline());
  };
  switch (variant) {
    case 0: glow(ic, 16, 16, 15, t, 60), broken(16, 16, 12); break;
    case 1: broken(9, 10, 7), broken(23, 12, 7), broken(15, 24, 6); break;
    case 2:
      rune_circle(ic, 16, 16, 12, bright(t));
      bar(ic, 5, 5, 27, 27, 3, colour_of("red", 5));
      break;
    case 3: {
      for (int k = 0; k < 3; ++k) ring(ic, 8 + k * 7, 16 + (k % 2 ? 0 : 1), 4, 3, colour_of("grey", 5));
      bar(ic, 22, 8, 28, 24, 2, colour_of("gold", 2));
      glow(ic, 16, 16, 15, holy, 50);
      break;
    }
  }
}

// Magic for items (Recharge Wand, the enchantments, Duplicate Item; Slime
// Breath shares the cell): a wand whose tip sparkles.
void wand(const Icon &ic, const Tone &t, int) {
  glow(ic, 22, 9, 11, t, 90);
  bar(ic, 6, 27, 21, 10, 3, colour_of("brown", 6));
  bar(ic, 6, 27, 21, 10, 1, colour_of("brown", 2));
  star_shape(ic, 23, 8, 6, 2, 4, holy, o());
  sparkle(ic, 10, 8, bright(t));
  sparkle(ic, 27, 20, bright(t));
}

}  // namespace spell_art
