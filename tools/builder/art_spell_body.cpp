// Spell icons of the body: healing, drops of blood and poison, wounds,
// hands and weapons charged with an element, strength and its loss, hearts,
// life given back, heroism, and death in its forms.
#include <cmath>

#include "art_spell_motifs.h"

namespace spell_art {

// --- the body -----------------------------------------------------------------

// Red healing is for wounds: 1..3 the size, 4 several crosses.
void heal(const Icon &ic, const Tone &t, int variant) {
  // Variant 4 borrows size 2 for its glow, which gives a radius of 14 and a last argument of 80.
  const int size = variant > 3 ? 2 : variant;
  glow(ic, 16, 16, 8 + size * 3, holy, 50 + size * 15);
  if (variant == 4) {
    cross_shape(ic, 16, 18, 7, 4, t, o());
    cross_shape(ic, 7, 7, 4, 2, t, o());
    cross_shape(ic, 25, 7, 4, 2, t, o());
    return;
  }
  // The cross grows with the size: 7 and 4 for size 1, 9 and 5 for size 2, 11 and 6 for size 3.
  cross_shape(ic, 16, 16, 5 + size * 2, 3 + size, t, o());
  if (size == 3) {
    sparkle(ic, 5, 5, colour_of("grey", 0));
    sparkle(ic, 26, 25, colour_of("grey", 0));
  }
}

// Drops: 0 bleeding stopped, 1 poison weakened, 2 poison gone, 3 bleeding,
// 4 a rain of blood, 5 cures for all, 6 a sickness driven off.
void drops(const Icon &ic, const Tone &t, int variant) {
  switch (variant) {
    case 0:
      drop_shape(ic, 16, 19, 8, t, o());
      bar(ic, 6, 19, 26, 19, 3, colour_of("grey", 1));
      break;
    case 1:
      drop_shape(ic, 16, 19, 8, t, o());
      // Green goes only where x + y is odd, in the columns from 16 rightwards, so the drop painted
      // before it still shows through as the other half of a checkerboard.
      for (int y = 13; y < 28; ++y)
        for (int x = 16; x < 25; ++x)
          if ((x + y) % 2) ic.put(x, y, colour_of("green", 12));
      break;
    case 2:
      drop_shape(ic, 16, 19, 8, t, o());
      cross_shape(ic, 16, 20, 4, 2, {"grey", 0, 3}, -1);
      break;
    case 3:
      drop_shape(ic, 9, 12, 4, t, o());
      drop_shape(ic, 22, 15, 5, t, o());
      drop_shape(ic, 13, 25, 4, t, o());
      break;
    case 4:
      // The multiplications with remainders scatter the drops without a table and give the same
      // places on each run: k = 0 lands at (4, 8), k = 1 at (15, 15), k = 3 at (12, 9). The radius
      // alternates between 2 and 3.
      for (int k = 0; k < 7; ++k) drop_shape(ic, 4 + (k * 11) % 25, 8 + (k * 7) % 20, 2 + k % 2, t, o());
      break;
    case 5:
      // The middle drop hangs 9 pixels lower than its neighbours, and each cross sits one pixel
      // below its drop's y.
      for (int k = 0; k < 3; ++k) {
        drop_shape(ic, 7 + k * 9, 14 + (k % 2) * 9, 4, t, o());
        cross_shape(ic, 7 + k * 9, 15 + (k % 2) * 9, 2, 1, {"grey", 0, 2}, -1);
      }
      break;
    case 6:
      glow(ic, 16, 16, 14, holy, 60);
      cross_shape(ic, 16, 16, 8, 5, {"grey", 0, 6}, o());
      for (int k = 0; k < 4; ++k) {
        // The low bit of k picks left or right and its high bit top or bottom, so the four spheres
        // take the four corners.
        const int x = k % 2 ? 27 : 5, y = k < 2 ? 6 : 25;
        sphere(ic, x, y, 2, t, o());
      }
      break;
  }
}

// Claws of light cutting: 1..3 slashes, 4 slashes and blood for everyone.
void slashes(const Icon &ic, const Tone &t, int variant) {
  const int n = variant > 3 ? 3 : variant;
  for (int k = 0; k < n; ++k) {
    // Dividing by 2.0 keeps the row centred for an even count: two slashes shift by -3.5 and 3.5,
    // cut to -3 and 3, where whole division would give 0 and 7. Three slashes shift by -7, 0 and
    // 7.
    const int dx = (k - (n - 1) / 2.0) * 7;
    streak(ic, 8 + dx, 27, 22 + dx, 4, 4, t, o());
  }
  drop_shape(ic, 25, 26, 3, blood, o());
  if (variant == 4) {
    drop_shape(ic, 5, 9, 2, blood, o());
    drop_shape(ic, 27, 12, 2, blood, o());
  }
}

// Blood: 0 boiling in its drop, 1 a pool and its splash.
void blood_magic(const Icon &ic, const Tone &t, int variant) {
  if (variant == 0) {
    glow(ic, 16, 18, 14, ember, 80);
    drop_shape(ic, 16, 19, 9, t, o());
    for (int k = 0; k < 4; ++k) ring(ic, 12 + k * 3, 6 + (k % 2) * 3, 1, 1, colour_of("warm", 2));
    return;
  }
  BITMAP *m = new_mask();
  ellipsefill(m, 16, 24, 14, 5, 1);
  fill_mask(ic, t, 10, 20, 40, 230, o());
  for (int k = 0; k < 5; ++k) {
    // The angle runs from pi to two pi, and y grows downwards, so the splashes arch over the pool:
    // k = 0 at the left near (5, 16), k = 2 at the top near (16, 6), k = 4 at the right near (27,
    // 16).
    const double a = pi + k * pi / 4;
    drop_shape(ic, 16 + static_cast<int>(std::cos(a) * 11), 16 + static_cast<int>(std::sin(a) * 10), 2, t, o());
  }
}

// Variant 3 takes a shadowy hand instead of a skin-coloured one, and variant 0 puts flames at the
// fingers where the others get sparkles.
void hands(const Icon &ic, const Tone &t, int variant) {
  glow(ic, 16, 10, 15, t, 90);
  hand_shape(ic, 17, 14, variant == 3 ? shadow : skin, o());
  for (int k = 0; k < 4; ++k) {
    // The extra pixel from the third mark on widens the middle gap: x is 12, 15, 19, 22 before the
    // final shift by one.
    const int x = 12 + k * 3 + (k > 1 ? 1 : 0);
    if (variant == 0) flame(ic, x + 1, 6, 4, 6, t, k);
    else sparkle(ic, x + 1, 3 + (k % 2) * 2, bright(t));
  }
}

void weapon(const Icon &ic, const Tone &t, int) {
  glow(ic, 18, 13, 15, t, 90);
  sword_shape(ic, steel, o());
  // What is added to x is taken from y, so x + y stays 26 and the sparkles keep to one rising
  // diagonal; k = 1 gives (19, 7).
  for (int k = 0; k < 4; ++k) sparkle(ic, 12 + k * 4 + (k % 2) * 3, 14 - k * 4 - (k % 2) * 3, bright(t));
}

// Arms: 0 a strong fist, 1 one that fails.
void arm(const Icon &ic, const Tone &t, int variant) {
  if (variant == 0) glow(ic, 16, 14, 15, holy, 70);
  // A flexed arm: the upper arm across, the forearm up, the fist on top.
  BITMAP *m = new_mask();
  // The four shapes overlap in one mask, so the single fill below treats them as one arm.
  ellipsefill(m, 10, 23, 8, 5, 1);   // upper arm
  circlefill(m, 11, 20, 5, 1);       // the muscle
  ellipsefill(m, 19, 15, 4, 8, 1);   // forearm
  circlefill(m, 20, 6, 5, 1);        // fist
  fill_mask(ic, skin, 14, 3, 0, 220, o());
  bar(ic, 17, 5, 23, 5, 1, colour_of("skin", 9));
  bar(ic, 17, 8, 23, 8, 1, colour_of("skin", 9));
  if (variant == 1) {
    // Coordinates are x, y pairs, and the count handed to zigzag is of points, not numbers: two
    // here.
    const int down[] = {27, 5, 27, 24};
    zigzag(ic, down, 2, 3, shadow, o());
    // Allegro's own calls draw straight on the sheet and need the cell's origin added, unlike the
    // helpers that take ic. The tip at y = 29 makes the streak an arrow pointing down.
    triangle(ic.sheet, ic.ox + 23, ic.oy + 22, ic.ox + 31, ic.oy + 22, ic.ox + 27, ic.oy + 29, colour_of("purple", 8));
  }
}

// Hearts: 0 numbed pain, 1 doubly numbed, 2 charmed, 3 regenerating.
void heart(const Icon &ic, const Tone &t, int variant) {
  glow(ic, 16, 16, 14, t, 60);
  // The two smaller hearts replace the single large one, hence the early return; the lower one is
  // painted second and lies on top where they meet.
  if (variant == 1) {
    heart_shape(ic, 11, 12, 6, t, o());
    heart_shape(ic, 20, 20, 7, t, o());
    return;
  }
  heart_shape(ic, 16, 16, 9, t, o());
  if (variant == 0) cross_shape(ic, 16, 14, 3, 2, {"grey", 0, 2}, -1);
  if (variant == 2) {
    sparkle(ic, 6, 6, colour_of("grey", 0));
    sparkle(ic, 26, 8, colour_of("grey", 0));
  }
  if (variant == 3) {
    // The ring and the triangle on its right side together make a circling arrow, with its tip up
    // at y = 12.
    ring(ic, 16, 16, 14, 14, colour_of("green", 3));
    triangle(ic.sheet, ic.ox + 27, ic.oy + 12, ic.ox + 31, ic.oy + 18, ic.ox + 24, ic.oy + 18, colour_of("green", 3));
  }
}

// Builds the whole sign in one mask, loop, crossbar and stem, and fills it once.
void ankh(const Icon &ic, const Tone &t, int) {
  glow(ic, 16, 14, 15, t, 90);
  BITMAP *m = new_mask();
  ellipsefill(m, 16, 8, 5, 6, 1);
  // Drawing with 0 cuts the hole back out of the loop, so it must follow the larger ellipse.
  ellipsefill(m, 16, 8, 2, 3, 0);
  rectfill(m, 7, 14, 25, 17, 1);
  rectfill(m, 14, 14, 18, 29, 1);
  fill_mask(ic, t, 12, 3, 0, 200, o());
}

// A helmet seen from the front: dome and cheeks are one mask, and the face details are painted
// over the filled steel.
void heroism(const Icon &ic, const Tone &t, int) {
  glow(ic, 16, 14, 16, t, 100);
  BITMAP *m = new_mask();
  circlefill(m, 16, 14, 9, 1);
  rectfill(m, 6, 14, 26, 22, 1);
  fill_mask(ic, steel, 9, 6, 0, 200, o());
  rectfill(ic.sheet, ic.ox + 10, ic.oy + 14, ic.ox + 22, ic.oy + 16, dark_outline());
  // Painted after the dark eye slit, this bar splits it into two openings, columns 10 to 14 and 18
  // to 22.
  rectfill(ic.sheet, ic.ox + 15, ic.oy + 14, ic.ox + 17, ic.oy + 22, colour_of("grey", 4));
  // A plume and laurels.
  BITMAP *p = new_mask();
  ellipsefill(p, 16, 4, 3, 4, 1);
  fill_mask(ic, blood, 14, 0, 0, 200, o());
  // Both sprigs climb inwards two rows a step, mirrored because their x values sum to 31: k = 2
  // gives (7, 22) and (24, 22).
  for (int k = 0; k < 3; ++k) {
    ic.put(5 + k, 26 - k * 2, colour_of("green", 5));
    ic.put(26 - k, 26 - k * 2, colour_of("green", 5));
  }
}

// --- death ------------------------------------------------------------------------

// 0 death itself, 1 the undead turned, 2 a cursed afterlife, 3 a finger
// that kills, 4 the dead raised, 5 life drained, 6 the end of all.
void death(const Icon &ic, const Tone &t, int variant) {
  switch (variant) {
    case 0:
      glow(ic, 16, 15, 15, shadow, 100);
      skull_shape(ic, 16, 14, 9, bone, o());
      break;
    case 1:
      glow(ic, 16, 15, 16, holy, 100);
      skull_shape(ic, 16, 15, 7, bone, o());
      for (int k = 0; k < 6; ++k) {
        // Six rays fan over the upper half, stopping 0.2 radians short of level at both ends. The
        // casts cut towards zero, so the ends round towards the centre: k = 0 runs from (6, 13) to
        // (2, 13).
        const double a = pi + 0.2 + k * (pi - 0.4) / 5;
        bar(ic, 16 + static_cast<int>(std::cos(a) * 11), 15 + static_cast<int>(std::sin(a) * 11),
            16 + static_cast<int>(std::cos(a) * 15), 15 + static_cast<int>(std::sin(a) * 15), 1, colour_of("gold", 0));
      }
      break;
    case 2: {
      glow(ic, 16, 16, 15, blood, 80);
      skull_shape(ic, 16, 16, 7, bone, o());
      BITMAP *h = new_mask();
      // Horns, mirrored about x = 16, with their tips leaning outwards.
      triangle(h, 8, 10, 12, 10, 5, 1, 1);
      triangle(h, 24, 10, 20, 10, 27, 1, 1);
      fill_mask(ic, {"red", 4, 15}, 6, 1, 0, 200, o());
      break;
    }
    case 3: {
      // Three x, y points. The ray goes down before the hand, and the glow at its far end comes
      // last.
      const int ray[] = {15, 12, 22, 19, 29, 29};
      zigzag(ic, ray, 3, 2, shadow, -1);
      BITMAP *m = new_mask();
      ellipsefill(m, 8, 8, 6, 5, 1);
      rectfill(m, 8, 5, 18, 8, 1);
      fill_mask(ic, skin, 4, 4, 10, 200, o());
      glow(ic, 25, 25, 6, mind, 100);
      break;
    }
    case 4: {
      BITMAP *g = new_mask();
      // The ground is filled first so that the arm, which reaches down to row 27, stands in front
      // of it.
      rectfill(g, 1, 25, 30, 30, 1);
      fill_mask(ic, earth, 1, 25, 120, 230, -1);
      BITMAP *m = new_mask();
      rectfill(m, 14, 12, 18, 27, 1);
      // Fingers are two pixels wide with one between them; f % 3 is 0 for the first and last,
      // which start three rows lower than the middle two.
      for (int f = 0; f < 4; ++f) rectfill(m, 10 + f * 3, 4 + (f % 3 ? 0 : 3), 11 + f * 3, 13, 1);
      fill_mask(ic, bone, 12, 4, 0, 170, o());
      break;
    }
    case 5:
      heart_shape(ic, 10, 12, 7, blood, o());
      // The trail steps from (16, 16) to (28, 24) while its shade index goes from 4 to 8; the
      // sphere drawn next covers its end.
      for (int k = 0; k < 5; ++k) ic.put(16 + k * 3, 16 + k * 2, colour_of("red", 4 + k));
      sphere(ic, 26, 26, 4, shadow, o());
      break;
    case 6:
      // Painted from back to front: glow, flame, then the skull, which would vanish behind the
      // fire if drawn earlier.
      glow(ic, 16, 16, 16, fire, 100);
      flame(ic, 16, 31, 30, 30, fire, 4);
      skull_shape(ic, 16, 15, 6, bone, o());
      break;
  }
}

}  // namespace spell_art
