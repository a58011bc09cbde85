// The furniture and features of the world's own tiles: the pictures drawn
// masked over a floor or a ground (a table, a well, a grave, a palm ...), each
// shaped like what the tile table calls it, lit and rimmed in the house style.
#include <allegro.h>

#include <cmath>

#include "art_tools.h"
#include "builder.h"

namespace {

// Shades counted from the darkest of each material.
int wood(int k) { return material_shade("brown", k); }
int stone(int k) { return material_shade("grey", k); }
int gold(int k) { return material_shade("gold", k); }
// The general form, for materials without a shorthand above; the ramp is picked by its name, so
// the name has to be one material_shade knows.
int M(const char *ramp, int k) { return material_shade(ramp, k); }

// Draws `width` one-pixel lines side by side, shifted across the line's main direction: up and
// down for a flat line, sideways for a steep one, with an exact diagonal counted as flat. The
// shift runs from -width/2, so an even width leans up or left: width 2 gives shifts -1 and 0,
// width 3 gives -1, 0 and 1.
void thick(BITMAP *t, int x1, int y1, int x2, int y2, int width, int colour) {
  for (int k = 0; k < width; ++k) {
    const int o = k - width / 2;
    if (std::abs(x2 - x1) >= std::abs(y2 - y1)) line(t, x1, y1 + o, x2, y2 + o, colour);
    else line(t, x1 + o, y1, x2 + o, y2, colour);
  }
}

void fence(BITMAP *t) {
  // The rails run the full 32 pixels, so fences on adjoining tiles join up. They go down first
  // because the posts must cover them.
  for (int y : {11, 20}) rectfill(t, 0, y, 31, y + 3, wood(9));
  for (int x : {3, 15, 27}) {
    rectfill(t, x, 7, x + 3, 29, wood(7));
    triangle(t, x, 7, x + 3, 7, x + 1, 4, wood(8));
  }
}

void table(BITMAP *t) {
  rectfill(t, 3, 9, 28, 16, wood(11));
  rectfill(t, 3, 16, 28, 18, wood(6));
  rectfill(t, 5, 18, 7, 28, wood(5));
  rectfill(t, 24, 18, 26, 28, wood(5));
  ellipsefill(t, 11, 11, 3, 1, M("grey", 13));  // a plate and a cup
  rectfill(t, 19, 9, 21, 12, M("red", 8));
}

void bed(BITMAP *t) {
  rectfill(t, 4, 2, 27, 7, wood(6));
  rectfill(t, 5, 7, 26, 29, wood(8));
  rectfill(t, 8, 8, 23, 12, M("grey", 14));             // pillow
  rectfill(t, 6, 14, 25, 28, M("red", 7));              // blanket
  hline(t, 6, 14, 25, M("red", 11));
}

void barrel(BITMAP *t) {
  ellipsefill(t, 16, 17, 9, 12, wood(8));
  // Staves at x 10, 14, 18 and 22. The hoops come after them so that they cross over the wood, and
  // the lid comes last to hide the staves' upper ends.
  for (int x = 10; x < 23; x += 4) vline(t, x, 7, 27, wood(6));
  for (int y : {9, 17, 25}) hline(t, 8, y, 24, stone(6));
  ellipsefill(t, 16, 6, 7, 2, wood(11));
}

void altar(BITMAP *t) {
  rectfill(t, 5, 15, 26, 29, stone(8));
  rectfill(t, 2, 11, 29, 15, stone(11));
  rectfill(t, 12, 15, 19, 26, M("red", 7));             // a hanging cloth
  for (int x : {6, 24}) {
    rectfill(t, x, 5, x + 1, 10, M("grey", 14));        // candles
    putpixel(t, x, 3, M("fire", 6));
    putpixel(t, x + 1, 4, M("fire", 5));
  }
}

void fountain(BITMAP *t) {
  ellipsefill(t, 16, 23, 14, 7, stone(9));
  ellipsefill(t, 16, 22, 11, 5, M("blue", 9));
  rectfill(t, 14, 8, 17, 22, stone(10));
  ellipsefill(t, 16, 8, 5, 2, stone(11));
  for (int k = 0; k < 7; ++k) {                          // the spray falling back
    const double a = 3.14159 * (k + 0.5) / 7;
    putpixel(t, 16 - static_cast<int>(std::cos(a) * 9), 5 + static_cast<int>(std::sin(a) * 10) - 4, M("ice", 14));
  }
  putpixel(t, 16, 2, M("ice", 14));
}

void signpost(BITMAP *t) {
  rectfill(t, 14, 12, 17, 30, wood(6));
  int board[] = {4, 4, 24, 4, 29, 9, 24, 14, 4, 14};
  polygon(t, 5, board, wood(11));
  for (int y : {7, 10}) hline(t, 8, y, 21, wood(3));
}

void well(BITMAP *t) {
  // Each well shape relies on the one before: the dark ellipse is smaller than the stone one, and
  // what it leaves uncovered is the rim.
  ellipsefill(t, 16, 24, 12, 6, stone(9));
  ellipsefill(t, 16, 23, 8, 3, M("night", 0));
  rectfill(t, 4, 8, 6, 24, wood(6));
  rectfill(t, 25, 8, 27, 24, wood(6));
  triangle(t, 1, 9, 30, 9, 16, 1, M("red", 6));          // the roof
  hline(t, 6, 12, 25, wood(9));                          // the windlass
  rectfill(t, 14, 13, 17, 17, wood(10));                 // a bucket
}

// Both states share the outer shape, so the coffin keeps its outline when it changes from closed
// to open. Closed, it gets a gold cross; open, a smaller dark polygon leaves a wooden edge around
// the body.
void coffin(BITMAP *t, bool open) {
  int shape[] = {11, 2, 21, 2, 26, 9, 23, 30, 9, 30, 6, 9};
  polygon(t, 6, shape, wood(5));
  if (open) {
    int inside[] = {12, 4, 20, 4, 24, 10, 21, 28, 11, 28, 8, 10};
    polygon(t, 6, inside, M("night", 1));
    circlefill(t, 16, 9, 3, stone(13));                  // who lies in it
    putpixel(t, 15, 9, M("night", 0));
    putpixel(t, 17, 9, M("night", 0));
    // Ribs, at y 14, 17, 20 and 23.
    for (int y = 14; y < 26; y += 3) hline(t, 13, y, 19, stone(12));
  } else {
    thick(t, 16, 7, 16, 24, 2, gold(11));
    thick(t, 11, 12, 21, 12, 2, gold(11));
  }
}

void trap(BITMAP *t) {  // an iron trap with its toothed jaws open
  ellipsefill(t, 16, 20, 12, 7, stone(4));
  ellipse(t, 16, 20, 12, 7, stone(11));
  ellipse(t, 16, 20, 11, 6, stone(9));
  // The teeth follow the inner ellipse (half axes 11 and 6). For each x the ellipse equation gives
  // the height of the rim above and below the centre row 20. At x 16 that is 6, so the teeth sit
  // at y 14 and 26 and point to 17 and 23; at x 7 it is 3 and the two tips meet at y 20. x must
  // stay within 11 of the centre, or the square root gets a negative argument.
  for (int x = 7; x <= 25; x += 3) {
    const double u = (x - 16) / 11.0;
    const int rim = static_cast<int>(6 * std::sqrt(1 - u * u));
    triangle(t, x - 1, 20 - rim, x + 1, 20 - rim, x, 20 - rim + 3, stone(13));
    triangle(t, x - 1, 20 + rim, x + 1, 20 + rim, x, 20 + rim - 3, stone(13));
  }
  rectfill(t, 13, 18, 19, 22, stone(7));
  for (int k = 0; k < 3; ++k) circle(t, 29 + k, 24 + k * 2, 1, stone(8));  // the chain
}

void portal(BITMAP *t) {
  // The largest disc must come first, since each later one is painted on top and leaves only a
  // ring of the last. The shade rises as r shrinks, from 2 at r 13 to 8 at r 7, so the light
  // gathers in the middle.
  for (int r = 13; r > 0; r -= 2) ellipsefill(t, 16, 16, r - 2 + (r > 6 ? 2 : 0), r, M("purple", 15 - r));
  // The angle grows by 0.55 radians a step while the radius goes from 1 to 12.5, which makes about
  // two turns in 24 points. The 0.8 squeezes the spiral sideways into an upright oval.
  for (int k = 0; k < 24; ++k) {  // a spiral of light
    const double a = k * 0.55, r = 1 + k * 0.5;
    putpixel(t, 16 + static_cast<int>(std::cos(a) * r * 0.8), 16 + static_cast<int>(std::sin(a) * r), M("ice", 15));
  }
}

void keyhole(BITMAP *t) {
  rectfill(t, 7, 4, 24, 28, gold(8));
  rect(t, 8, 5, 23, 27, gold(12));
  circlefill(t, 16, 13, 4, M("night", 0));
  triangle(t, 16, 13, 11, 24, 21, 24, M("night", 0));
}

void cave(BITMAP *t) {
  ellipsefill(t, 16, 22, 15, 13, stone(7));
  ellipsefill(t, 16, 26, 8, 9, M("night", 0));
  // Both ellipses run past the ground line, so their lower part is wiped back to colour 0, the
  // background that paint_features clears to. The ledge is drawn after this, as the wipe would
  // take its lower row away.
  rectfill(t, 0, 27, 31, 31, 0);
  rectfill(t, 1, 26, 30, 27, stone(5));
  for (int k = 0; k < 6; ++k) putpixel(t, 6 + k * 4, 14 + (k % 3) * 3, stone(4));
}

void jungle_tree(BITMAP *t) {
  rectfill(t, 14, 18, 18, 31, wood(5));
  ellipsefill(t, 16, 11, 14, 10, M("green", 5));
  ellipsefill(t, 9, 15, 7, 5, M("green", 4));
  ellipsefill(t, 23, 15, 7, 5, M("green", 4));
  // The x % 4 only makes the vines end unevenly: at y 24, 26, 23 and 25 from left to right.
  for (int x : {5, 11, 20, 26}) vline(t, x, 16, 23 + x % 4, M("green", 7));  // hanging vines
}

void palm(BITMAP *t) {
  for (int y = 8; y < 31; ++y) {
    // The trunk leans along part of a sine curve: its centre is at x 16 on the ground and at 19 by
    // the top row, just beside the crown at (20, 8). Moving the curve means moving tx and ty with
    // it.
    const int x = 16 + static_cast<int>(std::sin((31 - y) * 0.09) * 4);
    // Rows divisible by 3 get the darker shade, which reads as rings in the bark.
    hline(t, x - 1, y, x + 1, wood(y % 3 ? 8 : 5));
  }
  const int tx = 20, ty = 8;
  // Frond tips as offsets from the crown. The tile leaves little room: {11, 4} ends at x 31 and
  // {0, -8} at y 0, both on its edge.
  static const int ends[][2] = {{-13, 2}, {-9, -6}, {0, -8}, {9, -5}, {11, 4}, {-4, 8}};
  for (const auto &e : ends) {
    thick(t, tx, ty, tx + e[0], ty + e[1], 2, M("green", 7));
    putpixel(t, tx + e[0], ty + e[1] + 1, M("green", 5));
  }
  circlefill(t, tx - 1, ty + 2, 1, wood(4));
  circlefill(t, tx + 2, ty + 2, 1, wood(4));
}

void snowy_spruce(BITMAP *t) {
  rectfill(t, 14, 25, 17, 31, wood(5));
  // Tiers are drawn from the top down, each wider and overlapping the last. The first spans y 1 to
  // 10 with half width 4, the second starts at y 7 with half width 7, and so covers the bottom of
  // the first and its snow.
  for (int tier = 0; tier < 4; ++tier) {
    const int top = 1 + tier * 6, half = 4 + tier * 3;
    triangle(t, 16, top, 16 - half, top + 9, 16 + half, top + 9, M("green", 3));
    line(t, 16, top, 16 - half + 2, top + 7, M("ice", 15));  // snow on the windward side
    line(t, 16, top + 1, 16 - half + 3, top + 8, M("ice", 13));
    line(t, 16, top, 16 + half / 2, top + 4, M("ice", 13));
  }
}

void dead_tree(BITMAP *t) {
  thick(t, 16, 31, 16, 12, 4, wood(5));
  thick(t, 16, 16, 6, 6, 2, wood(5));
  thick(t, 16, 13, 26, 4, 2, wood(5));
  line(t, 9, 9, 5, 11, wood(4));
  line(t, 23, 7, 28, 9, wood(4));
  line(t, 16, 12, 15, 2, wood(4));
  line(t, 12, 30, 20, 30, wood(3));
}

void boulder(BITMAP *t) {
  ellipsefill(t, 16, 18, 13, 11, stone(8));
  ellipsefill(t, 20, 11, 7, 5, stone(9));
  line(t, 10, 14, 14, 22, stone(5));
  line(t, 14, 22, 12, 27, stone(5));
  line(t, 22, 18, 25, 24, stone(5));
}

void fire(BITMAP *t) {
  for (int k = 0; k < 5; ++k) {
    // Odd flames get 8 extra pixels, even ones 3, and the middle one 6 more: heights 15, 20, 21,
    // 20 and 15. The inner flame ends 5 pixels lower, so the darker tip shows above it.
    const int x = 6 + k * 5, h = 12 + (k % 2 ? 8 : 3) + (k == 2 ? 6 : 0);
    triangle(t, x - 5, 30, x + 5, 30, x, 30 - h, M("fire", 2));
    triangle(t, x - 3, 30, x + 3, 30, x, 30 - h + 5, M("fire", 5));
  }
  // The log goes over the flames to hide their straight lower edges.
  rectfill(t, 4, 28, 27, 30, wood(4));
}

void throne(BITMAP *t) {
  rectfill(t, 7, 2, 24, 22, gold(9));                  // the high back
  // The peak lies above the tile at y -3; Allegro clips it, so only the broad lower part of the
  // gable shows.
  triangle(t, 7, 2, 24, 2, 16, -3, gold(11));
  rectfill(t, 10, 5, 21, 18, M("red", 6));
  rectfill(t, 4, 17, 27, 23, gold(10));                // seat and arms
  rectfill(t, 8, 18, 23, 21, M("red", 8));
  rectfill(t, 5, 23, 7, 30, gold(7));
  rectfill(t, 24, 23, 26, 30, gold(7));
  circlefill(t, 16, 4, 1, M("red", 12));
}

void shelf(BITMAP *t) {  // a counter and a shelf of books share it
  rectfill(t, 2, 3, 29, 30, wood(6));
  static const char *const covers[] = {"red", "blue", "green", "gold", "purple", "sea"};
  for (int row = 0; row < 3; ++row) {
    const int y = 5 + row * 9;
    // The dark back of the row must be down before the books, as it is what shows between and
    // above them.
    rectfill(t, 4, y, 27, y + 6, wood(2));
    for (int b = 0; b < 7; ++b) {
      // A book is 4 to 6 pixels tall and always stands on the board at y + 7, because its top is
      // counted up from there. At 2 pixels wide with a step of 3, a dark gap stays between
      // neighbours. Adding row * 2 shifts the colours along, so the row below does not repeat
      // them: book 0 is red in row 0 and green in row 1.
      const int h = 4 + hash_noise(b, row, 41) % 3;
      rectfill(t, 5 + b * 3, y + 7 - h, 6 + b * 3, y + 6, M(covers[(b + row * 2) % 6], 8 + b % 3));
    }
    hline(t, 3, y + 7, 28, wood(10));
  }
}

void crate(BITMAP *t) {
  rectfill(t, 4, 5, 27, 28, wood(9));
  rect(t, 4, 5, 27, 28, wood(5));
  rect(t, 5, 6, 26, 27, wood(6));
  thick(t, 6, 7, 25, 26, 3, wood(7));
  thick(t, 25, 7, 6, 26, 3, wood(7));
}

void anvil(BITMAP *t) {
  rectfill(t, 11, 21, 20, 30, wood(6));                // the stump
  int top[] = {2, 8, 24, 8, 28, 12, 21, 14, 21, 19, 10, 19, 10, 14, 6, 12};
  polygon(t, 8, top, stone(6));
  hline(t, 3, 8, 24, stone(11));
}

void stalagmite(BITMAP *t) {
  triangle(t, 7, 31, 22, 31, 15, 1, M("sand", 6));
  triangle(t, 17, 31, 28, 31, 23, 13, M("sand", 5));
  line(t, 13, 12, 12, 28, M("sand", 3));
}

void bones(BITMAP *t) {
  circlefill(t, 10, 12, 5, stone(13));
  rectfill(t, 8, 16, 13, 19, stone(13));
  putpixel(t, 8, 12, M("night", 0)), putpixel(t, 9, 12, M("night", 0));
  putpixel(t, 12, 12, M("night", 0)), putpixel(t, 13, 12, M("night", 0));
  // The ends move at different rates, so the bones fan out: the first rises from (14, 28) to (29,
  // 20), the second lies flat at y 23, and the third drops from (18, 18) to (23, 26).
  for (int b = 0; b < 3; ++b) {
    const int x0 = 14 + b * 2, y0 = 28 - b * 5, x1 = 29 - b * 3, y1 = 20 + b * 3;
    thick(t, x0, y0, x1, y1, 2, stone(12));
    circlefill(t, x0, y0, 2, stone(12));
    circlefill(t, x1, y1, 2, stone(12));
  }
}

void webs(BITMAP *t) {
  const int c = M("grey", 14);
  for (int k = 0; k < 8; ++k) {
    const double a = 3.14159 * 2 * k / 8 + 0.3;
    line(t, 16, 16, 16 + static_cast<int>(std::cos(a) * 16), 16 + static_cast<int>(std::sin(a) * 16), c);
  }
  // Three rings at radius 4, 9 and 14, each made of eight straight chords from one spoke to the
  // next. The last chord, k 7, ends a full turn on and closes the ring.
  for (int r = 4; r <= 14; r += 5)
    for (int k = 0; k < 8; ++k) {
      // The divisor 8 and the turn of 0.3 must match those of the spokes above, or the corners of
      // the rings leave the threads.
      const double a = 3.14159 * 2 * k / 8 + 0.3, b = 3.14159 * 2 * (k + 1) / 8 + 0.3;
      line(t, 16 + static_cast<int>(std::cos(a) * r), 16 + static_cast<int>(std::sin(a) * r),
           16 + static_cast<int>(std::cos(b) * r), 16 + static_cast<int>(std::sin(b) * r), c);
    }
}

void crystals(BITMAP *t) {
  // Each row is centre x, base y, half width and tip y. The polygon's shoulders lie 4 below the
  // tip: the first spike stands on x 5 to 13, narrows from y 16 and ends at (9, 12). The two short
  // ones come last to stand in front.
  static const int spikes[][4] = {{9, 30, 4, 12}, {16, 30, 4, 3}, {23, 30, 4, 10}, {12, 30, 3, 18}, {20, 30, 3, 17}};
  for (const auto &s : spikes) {
    int p[] = {s[0] - s[2], s[1], s[0] + s[2], s[1], s[0] + s[2], s[3] + 4, s[0], s[3], s[0] - s[2], s[3] + 4};
    polygon(t, 5, p, M("ice", 9));
    vline(t, s[0], s[3] + 1, s[1], M("ice", 13));
  }
}

void tent(BITMAP *t) {
  triangle(t, 1, 29, 30, 29, 16, 3, M("sand", 9));
  triangle(t, 10, 29, 22, 29, 16, 12, M("night", 1));
  line(t, 16, 3, 16, 0, wood(6));
  hline(t, 1, 29, 30, M("sand", 5));
}

void statue(BITMAP *t) {
  rectfill(t, 6, 25, 25, 31, stone(7));                // plinth
  circlefill(t, 16, 5, 3, stone(11));                  // a robed figure
  int robe[] = {12, 9, 20, 9, 23, 25, 9, 25};
  polygon(t, 4, robe, stone(10));
  thick(t, 20, 11, 25, 4, 2, stone(10));               // a raised arm
}

void pillar(BITMAP *t) {
  rectfill(t, 11, 4, 20, 27, stone(10));
  for (int x = 13; x < 20; x += 3) vline(t, x, 5, 26, stone(8));  // flutes
  rectfill(t, 8, 1, 23, 4, stone(12));
  rectfill(t, 8, 27, 23, 30, stone(9));
}

void grave(BITMAP *t) {
  ellipsefill(t, 16, 28, 13, 3, wood(4));              // the mound
  rectfill(t, 9, 10, 22, 27, stone(9));
  ellipsefill(t, 15, 10, 6, 6, stone(9));
  rectfill(t, 9, 4, 22, 9, 0);
  ellipsefill(t, 15, 10, 6, 6, stone(9));
  thick(t, 15, 9, 15, 21, 2, stone(5));
  thick(t, 11, 13, 19, 13, 2, stone(5));
}

void haystack(BITMAP *t) {
  ellipsefill(t, 16, 20, 14, 11, M("yellow", 11));
  // Cuts the round bottom off the ellipse so that the stack sits flat; the darker line then marks
  // its foot.
  rectfill(t, 2, 27, 29, 31, 0);
  hline(t, 3, 27, 28, M("yellow", 7));
  for (int k = 0; k < 14; ++k) {
    // The remainders keep each straw's start within x 26 and y 24, so that even its far end, 2
    // right and 2 up, stays inside the tile and above the foot.
    const int x = 5 + hash_noise(k, 1, 67) % 22, y = 12 + hash_noise(k, 2, 67) % 13;
    line(t, x, y, x + 2, y - 2, M("yellow", 8));
  }
}

void egg(BITMAP *t, bool broken) {
  if (!broken) {
    ellipsefill(t, 16, 17, 10, 13, M("sand", 14));
    for (int k = 0; k < 6; ++k) circlefill(t, 9 + hash_noise(k, 1, 68) % 14, 8 + hash_noise(k, 2, 68) % 18, 1, M("moss", 4));
    return;
  }
  ellipsefill(t, 16, 22, 11, 8, M("sand", 14));
  // Clears each column from y 10 down to 14 or 18, changing every three pixels: x 6 to 8 are cut
  // to 18, x 9 to 11 to 14. The yolk has to follow, or this would cut into it.
  for (int x = 5; x <= 27; ++x) vline(t, x, 10, 16 + ((x / 3) % 2 ? -2 : 2), 0);  // the jagged break
  ellipsefill(t, 16, 21, 7, 3, M("yellow", 12));
  ellipsefill(t, 25, 29, 4, 2, M("sand", 13));
}

void pedestal(BITMAP *t) {
  rectfill(t, 10, 12, 21, 27, stone(9));
  rectfill(t, 6, 8, 25, 12, stone(11));
  rectfill(t, 7, 27, 24, 30, stone(8));
  ellipsefill(t, 16, 9, 5, 1, M("night", 1));          // the hollow for an orb
}

void portcullis(BITMAP *t) {
  for (int x = 2; x < 32; x += 6) {
    rectfill(t, x, 0, x + 1, 27, stone(6));
    triangle(t, x - 1, 27, x + 2, 27, x, 31, stone(7));
  }
  // Crossbars at y 4, 11, 18 and 25, painted over the uprights and from edge to edge so that they
  // meet those of a neighbouring tile.
  for (int y = 4; y < 26; y += 7) rectfill(t, 0, y, 31, y + 1, stone(5));
}

void iron_door(BITMAP *t) {
  rectfill(t, 5, 3, 26, 31, stone(7));
  rect(t, 5, 3, 26, 31, stone(3));
  for (int y : {7, 17, 27}) {
    hline(t, 6, y, 25, stone(4));
    for (int x = 8; x < 25; x += 4) putpixel(t, x, y - 1, stone(12));
  }
  circle(t, 21, 21, 2, stone(12));
}

// Places of the world tiles (see art_tiles_world.cpp for the region).
int slot_x(int i) { return 1408 + 32 * (i % 30); }
// Slots run thirty to a row, each 32 pixels square: slot 33 is at (1504, 32) and slot 127 at
// (1632, 128).
int slot_y(int i) { return 32 * (i / 30); }

// Paints every feature on one scratch tile and copies it to its slot on the sheet `s`. The
// painters can therefore use coordinates from 0 to 31, and whatever they draw past the edge is
// clipped instead of landing on a neighbouring slot.
void paint_features(BITMAP *s) {
  struct Feature {
    int slot;
    void (*paint)(BITMAP *);
  };
  // Painters that need a flag are wrapped in lambdas; these must capture nothing, or they would
  // not convert to the plain function pointer. A slot may stand here once only, as a second entry
  // would overwrite the first.
  const Feature features[] = {
      {18, fence},     {19, table},        {20, bed},        {21, barrel},      {22, altar},
      {23, fountain},  {24, signpost},     {25, well},       {26, [](BITMAP *t) { coffin(t, false); }},
      {27, [](BITMAP *t) { coffin(t, true); }},              {28, trap},        {29, portal},
      {30, keyhole},   {33, cave},         {34, jungle_tree}, {35, palm},       {36, snowy_spruce},
      {127, dead_tree}, {130, boulder},    {43, fire},       {44, throne},      {45, shelf},
      {46, crate},     {47, anvil},        {48, stalagmite}, {49, bones},       {50, webs},
      {51, crystals},  {61, tent},         {62, statue},     {63, pillar},      {65, grave},
      {67, haystack},  {68, [](BITMAP *t) { egg(t, false); }}, {69, [](BITMAP *t) { egg(t, true); }},
      {70, pedestal},  {72, portcullis},   {75, iron_door},
  };
  // The depth is given outright, so the tile has 8-bit pixels whatever colour depth is currently
  // set.
  BITMAP *t = create_bitmap_ex(8, 32, 32);
  for (const Feature &f : features) {
    // A new bitmap's contents are undefined and later ones would still hold the previous feature,
    // so each round starts from colour 0.
    clear_to_color(t, 0);
    f.paint(t);
    // This has to come after the painter, as it works on the finished shape, and before the copy,
    // which takes the result.
    finish_figure(t, 0, 0, 32, 32);
    // A plain copy, not a masked one: the zeros go along too and replace whatever the slot held,
    // which keeps the background empty for masked drawing.
    blit(t, s, 0, 0, slot_x(f.slot), slot_y(f.slot), 32, 32);
  }
  destroy_bitmap(t);
}

}  // namespace

// After the world's grounds, before the starter tiles.
SHEET_PAINTER(features, 850, paint_features);
