// Item pictures on the main sheet: one 32x32 cell for every picture the
// item rules and the ground icons name. Drawn with primitives so each reads
// at a glance: a sword like a sword, a potion like a potion.
#include <allegro.h>

#include <vector>

#include "art_tools.h"
#include "builder.h"

namespace {

// Paints the item pictures of the main sheet with Allegro primitives. paint_item_pictures claims a
// 32 x 32 cell through its at() helper, which clears the cell and records it, and then calls one
// small picture function with the cell's top left corner. The picture functions add fixed offsets
// to that corner and take their colours from named ramps through c(). They keep no state, but
// their strokes overlap, so the order of calls inside each one decides what stays visible. Once
// the last picture is painted, finish_figure runs over the recorded cells.
int c(const char *ramp, int k) { return ramp_colour(ramp, k); }

// A line several pixels wide, widened across its main direction.
void thick(BITMAP *s, int x1, int y1, int x2, int y2, int width, int colour) {
  // The absolute extents decide which way the copies are shifted. Shifting a steep line up or down
  // would mostly lay the copies over each other instead of widening it, so steep lines are shifted
  // sideways. A 45 degree line has dx == dy and is shifted vertically.
  int dx = x2 > x1 ? x2 - x1 : x1 - x2, dy = y2 > y1 ? y2 - y1 : y1 - y2;
  for (int k = 0; k < width; k++) {
    // Centres the copies on the given line. Width 3 gives offsets -1, 0, 1; an even width leans to
    // the smaller coordinate, so width 2 gives -1, 0 and width 4 gives -2 to 1. A width of 0 or
    // less draws nothing.
    int o = k - width / 2;
    if (dx >= dy) line(s, x1, y1 + o, x2, y2 + o, colour);
    else line(s, x1 + o, y1, x2 + o, y2, colour);
  }
}

// Fill and edge share the same radius, so the edge has to come second: it replaces the outermost
// pixels of the disc, and the figure stays r pixels in radius.
void outline_circle(BITMAP *s, int x, int y, int r, int fill, int edge) {
  circlefill(s, x, y, r, fill);
  circle(s, x, y, r, edge);
}

// --- weapons -----------------------------------------------------------------
void sword(BITMAP *s, int x, int y) {
  thick(s, x + 8, y + 23, x + 27, y + 4, 3, c("grey", 3));      // blade
  line(s, x + 9, y + 22, x + 27, y + 4, c("grey", 0));           // edge glint
  thick(s, x + 5, y + 17, x + 14, y + 26, 2, c("gold", 4));     // cross guard
  thick(s, x + 3, y + 28, x + 8, y + 23, 3, c("brown", 6));     // grip
  circlefill(s, x + 3, y + 28, 2, c("gold", 2));                 // pommel
}
void axe(BITMAP *s, int x, int y) {
  thick(s, x + 6, y + 29, x + 20, y + 5, 3, c("brown", 5));
  // The blade has four corners and is built from two triangles that share the edge from (16, 4) to
  // (26, 18). Both need the same colour and the same shared corners, or a seam shows across the
  // metal.
  triangle(s, x + 16, y + 4, x + 29, y + 2, x + 26, y + 18, c("grey", 5));
  triangle(s, x + 16, y + 4, x + 26, y + 18, x + 18, y + 14, c("grey", 5));
  line(s, x + 29, y + 2, x + 26, y + 18, c("grey", 1));
}
void bow(BITMAP *s, int x, int y) {  // a stave whose string meets both tips
  // Allegro angles have 256 steps to the circle, with 0 to the right and growing
  // counter-clockwise, so -38 to 38 is a curve bulging right. Three arcs, each one pixel further
  // right, give the stave its thickness.
  arc(s, x + 1, y + 16, itofix(-38), itofix(38), 16, c("brown", 4));
  arc(s, x + 2, y + 16, itofix(-38), itofix(38), 16, c("brown", 5));
  arc(s, x + 3, y + 16, itofix(-38), itofix(38), 16, c("brown", 7));
  // The string's ends follow from the arc: 38 steps are about 53 degrees, so the first arc's tips
  // lie near x = 1 + 16 * 0.60 = 10.5 and y = 16 -/+ 16 * 0.80, about 3 and 29. A change of radius
  // or angle needs new string ends.
  line(s, x + 11, y + 3, x + 11, y + 29, c("grey", 1));  // string
  rectfill(s, x + 16, y + 13, x + 19, y + 19, c("brown", 10));  // grip
  line(s, x + 4, y + 16, x + 27, y + 16, c("sand", 4));  // a nocked arrow
  triangle(s, x + 27, y + 13, x + 27, y + 19, x + 31, y + 16, c("grey", 4));
}
void crossbow(BITMAP *s, int x, int y) {
  thick(s, x + 16, y + 6, x + 16, y + 30, 4, c("brown", 6));
  // 16 to 112 steps is 22.5 to 157.5 degrees, symmetric about straight up at 64, so the bow arches
  // over the stock. Its ends come down to about y = 20 - 14 * 0.38 = 14.6, which is where the
  // string is drawn.
  arc(s, x + 16, y + 20, itofix(16), itofix(112), 14, c("grey", 4));
  arc(s, x + 16, y + 21, itofix(16), itofix(112), 14, c("grey", 6));
  line(s, x + 4, y + 14, x + 28, y + 14, c("grey", 1));
  rectfill(s, x + 14, y + 2, x + 18, y + 6, c("grey", 5));
}
void staff(BITMAP *s, int x, int y) {
  thick(s, x + 6, y + 30, x + 24, y + 6, 3, c("brown", 4));
  outline_circle(s, x + 25, y + 5, 4, c("blue", 3), c("blue", 9));
  putpixel(s, x + 24, y + 4, c("grey", 0));
}
void club(BITMAP *s, int x, int y) {
  thick(s, x + 5, y + 28, x + 16, y + 15, 3, c("brown", 6));
  ellipsefill(s, x + 21, y + 10, 7, 8, c("brown", 4));
  putpixel(s, x + 19, y + 7, c("brown", 10));
  putpixel(s, x + 23, y + 12, c("brown", 10));
}
void spear(BITMAP *s, int x, int y) {
  thick(s, x + 3, y + 29, x + 22, y + 10, 2, c("brown", 5));
  // The two base corners lie either side of (23, 9), a point on the extended line of the shaft, so
  // the head sits squarely on its end.
  triangle(s, x + 21, y + 7, x + 25, y + 11, x + 30, y + 1, c("grey", 3));
  line(s, x + 23, y + 9, x + 30, y + 1, c("grey", 0));
}
void mace_class(BITMAP *s, int x, int y) {  // morning stars, flails and their kin
  thick(s, x + 4, y + 29, x + 14, y + 19, 3, c("brown", 6));
  line(s, x + 14, y + 19, x + 19, y + 13, c("grey", 6));
  outline_circle(s, x + 22, y + 9, 6, c("grey", 6), c("grey", 11));
  // Spike ends as offsets from the cell corner, not from the ball. The four straight ones end 8
  // pixels from the centre (22, 9), for example (30, 9), two pixels beyond the ball's radius of 6;
  // the diagonal ones are 6 across and 6 down, about 8.5 away.
  static const int sx[8] = {22, 30, 22, 14, 28, 28, 16, 16}, sy[8] = {1, 9, 17, 9, 3, 15, 3, 15};
  // The lines start at the centre and come after the ball, so the spikes also show as a star on
  // its face.
  for (int k = 0; k < 8; k++) line(s, x + 22, y + 9, x + sx[k], y + sy[k], c("grey", 3));
}

// --- armour --------------------------------------------------------------------
void helmet(BITMAP *s, int x, int y) {
  // A full disc is drawn first, covering rows 5 to 29; only its upper part is meant to remain as
  // the dome.
  circlefill(s, x + 16, y + 17, 12, c("grey", 6));
  // Cuts the disc off below row 17 by painting colour 0, the same value the cell was cleared with.
  // This has to happen before the guards and the brim, which lie partly in the erased rows.
  rectfill(s, x + 3, y + 18, x + 29, y + 31, 0);
  rectfill(s, x + 4, y + 17, x + 10, y + 28, c("grey", 6));    // cheek guards
  rectfill(s, x + 22, y + 17, x + 28, y + 28, c("grey", 6));
  rectfill(s, x + 4, y + 16, x + 28, y + 18, c("grey", 4));    // brim
  rectfill(s, x + 14, y + 18, x + 18, y + 26, c("grey", 5));   // nose guard
  hline(s, x + 11, y + 20, x + 13, c("grey", 14));              // eye slits
  hline(s, x + 19, y + 20, x + 21, c("grey", 14));
  arc(s, x + 16, y + 17, itofix(40), itofix(100), 9, c("grey", 1));
}
void gauntlets(BITMAP *s, int x, int y) {
  for (int h = 0; h < 2; h++) {
    // The second glove is the first one moved 15 pixels right, so the pair covers columns 2 to 13
    // and 17 to 28.
    int ox = x + 2 + h * 15;
    rectfill(s, ox, y + 12, ox + 11, y + 28, c("grey", 6));
    // Fingers are two pixels wide at a pitch of three, which leaves a one pixel gap between them.
    // The first one starts four rows lower, at row 9 instead of 5, and so reads as the shortest.
    for (int f = 0; f < 4; f++) rectfill(s, ox + f * 3, y + 5 + (f == 0 ? 4 : 0), ox + f * 3 + 1, y + 12, c("grey", 5));
    hline(s, ox, y + 20, ox + 11, c("grey", 10));
  }
}
void boots(BITMAP *s, int x, int y) {
  for (int b = 0; b < 2; b++) {
    // With a shift of 15 the toes end at columns 15 and 30. A wider shift than 16 would push the
    // second toe out of the 32 pixel cell.
    int ox = x + 1 + b * 15;
    rectfill(s, ox + 3, y + 6, ox + 9, y + 24, c("brown", 6));
    rectfill(s, ox + 3, y + 22, ox + 14, y + 28, c("brown", 7));
    hline(s, ox + 3, y + 29, ox + 14, c("brown", 12));
    hline(s, ox + 3, y + 8, ox + 9, c("brown", 3));
  }
}
void cloak(BITMAP *s, int x, int y) {
  // Allegro's polygon takes a flat list of x, y pairs and a count of corners, not of ints: eight
  // numbers here, but a count of 4.
  int pts[] = {x + 12, y + 3, x + 20, y + 3, x + 29, y + 30, x + 3, y + 30};
  polygon(s, 4, pts, c("purple", 6));
  line(s, x + 16, y + 6, x + 12, y + 29, c("purple", 10));
  line(s, x + 16, y + 6, x + 21, y + 29, c("purple", 10));
  circlefill(s, x + 16, y + 5, 2, c("gold", 2));
}
// The shared body shape of mail, plate and leather. It takes finished colour numbers, not ramp
// names, and fills the whole outline, so the callers must add their rings, seams and bands after
// calling it.
void torso(BITMAP *s, int x, int y, int fill, int dark) {
  int pts[] = {x + 4, y + 6, x + 11, y + 3, x + 21, y + 3, x + 28, y + 6, x + 28, y + 14, x + 24, y + 14,
               x + 24, y + 29, x + 8, y + 29, x + 8, y + 14, x + 4, y + 14};
  // Ten corners from twenty numbers; the count must change together with the list, since polygon
  // can't tell how long the array is.
  polygon(s, 10, pts, fill);
  line(s, x + 13, y + 3, x + 16, y + 8, dark);
  line(s, x + 19, y + 3, x + 16, y + 8, dark);
}
void mail(BITMAP *s, int x, int y) {
  torso(s, x, y, c("grey", 7), c("grey", 11));
  // Rows go up in threes, so yy / 3 grows by one each time and its parity alternates: 8 / 3 = 2
  // starts at column 10, 11 / 3 = 3 starts at column 9. That staggers the dots like linked rings
  // instead of stacking them in straight columns.
  for (int yy = 8; yy < 29; yy += 3)
    for (int xx = (yy / 3) % 2 ? 9 : 10; xx < 24; xx += 3) putpixel(s, x + xx, y + yy, c("grey", 3));
}
void plate(BITMAP *s, int x, int y) {
  torso(s, x, y, c("grey", 4), c("grey", 9));
  line(s, x + 16, y + 9, x + 16, y + 28, c("grey", 1));
  hline(s, x + 9, y + 20, x + 23, c("grey", 9));
  line(s, x + 9, y + 12, x + 14, y + 15, c("grey", 0));
}
void leather(BITMAP *s, int x, int y) {
  torso(s, x, y, c("brown", 5), c("brown", 10));
  // Four bands, at rows 12, 17, 22 and 27, kept within columns 10 to 22 so that they stay inside
  // the body, which spans 8 to 24 there.
  for (int yy = 12; yy < 28; yy += 5) hline(s, x + 10, y + yy, x + 22, c("brown", 9));
}
void small_shield(BITMAP *s, int x, int y) {
  outline_circle(s, x + 16, y + 16, 11, c("brown", 5), c("grey", 6));
  outline_circle(s, x + 16, y + 16, 3, c("grey", 3), c("grey", 8));
}
void shield(BITMAP *s, int x, int y) {
  int pts[] = {x + 4, y + 3, x + 28, y + 3, x + 28, y + 16, x + 16, y + 30, x + 4, y + 16};
  polygon(s, 5, pts, c("blue", 8));
  // The same shape drawn in by three pixels at the top and sides and four at the point; the
  // uncovered part of the first polygon becomes the rim.
  int inner[] = {x + 7, y + 6, x + 25, y + 6, x + 25, y + 15, x + 16, y + 26, x + 7, y + 15};
  polygon(s, 5, inner, c("red", 8));
  thick(s, x + 16, y + 7, x + 16, y + 24, 2, c("gold", 2));
  thick(s, x + 9, y + 12, x + 23, y + 12, 2, c("gold", 2));
}

// --- jewellery, books, potions --------------------------------------------------
void ring(BITMAP *s, int x, int y) {
  // Three circles of radius 8, 7 and 6 make the band and leave its middle open. The stone comes
  // afterwards because it reaches down to row 13 and has to cover the top of the band at row 11.
  circle(s, x + 16, y + 19, 8, c("gold", 2));
  circle(s, x + 16, y + 19, 7, c("gold", 4));
  circle(s, x + 16, y + 19, 6, c("gold", 2));
  outline_circle(s, x + 16, y + 10, 3, c("red", 6), c("red", 10));
  putpixel(s, x + 15, y + 9, c("grey", 0));
}
void amulet(BITMAP *s, int x, int y) {
  // Going counter-clockwise from 128 (left) to 0 (right) passes through the bottom, so this is the
  // hanging half of a circle. Swapping the two angles would give the upper half. Its lowest point,
  // 6 + 11 = 17, falls behind the disc, whose top is at row 16.
  arc(s, x + 16, y + 6, itofix(128), itofix(0), 11, c("gold", 3));
  arc(s, x + 16, y + 6, itofix(128), itofix(0), 10, c("gold", 5));
  outline_circle(s, x + 16, y + 22, 6, c("gold", 4), c("gold", 10));
  circlefill(s, x + 16, y + 22, 2, c("blue", 4));
}
void pendant(BITMAP *s, int x, int y) {  // an ankh
  // The same hanging half circle as the amulet's chain, placed two rows higher so that its lowest
  // point, row 15, meets the loop, which covers rows 8 to 16.
  arc(s, x + 16, y + 4, itofix(128), itofix(0), 11, c("gold", 5));
  circle(s, x + 16, y + 12, 4, c("gold", 2));
  circle(s, x + 16, y + 12, 3, c("gold", 4));
  thick(s, x + 16, y + 16, x + 16, y + 30, 3, c("gold", 3));
  thick(s, x + 9, y + 19, x + 23, y + 19, 3, c("gold", 3));
}
void book(BITMAP *s, int x, int y) {
  rectfill(s, x + 6, y + 4, x + 26, y + 28, c("red", 9));
  rectfill(s, x + 6, y + 4, x + 9, y + 28, c("red", 12));
  // The page edges overlap the cover by three columns and stick out one beyond it, so they must be
  // painted after it.
  rectfill(s, x + 24, y + 6, x + 27, y + 27, c("grey", 2));
  rect(s, x + 13, y + 10, x + 21, y + 16, c("gold", 2));
}
// The caller passes the liquid and the shine as finished colour numbers; the glass and cork are
// the same for each flask.
void flask(BITMAP *s, int x, int y, int liquid, int shine) {
  rectfill(s, x + 13, y + 3, x + 19, y + 6, c("brown", 4));    // cork
  rectfill(s, x + 14, y + 7, x + 18, y + 12, c("ice", 3));     // neck
  outline_circle(s, x + 16, y + 21, 9, c("ice", 2), c("ice", 8));
  // The liquid starts as a full disc over rows 15 to 29, one row lower than the glass is centred.
  circlefill(s, x + 16, y + 22, 7, liquid);
  // Glass colour over rows 14 to 18 cuts off the top of the liquid and leaves a level surface at
  // row 19.
  rectfill(s, x + 9, y + 14, x + 23, y + 18, c("ice", 2));
  // The rectangle above also ran over part of the rim, so the rim is drawn again. The shine pixels
  // come last because they lie inside that rectangle.
  circle(s, x + 16, y + 21, 9, c("ice", 8));
  putpixel(s, x + 12, y + 17, shine);
  putpixel(s, x + 12, y + 18, shine);
}
void scroll(BITMAP *s, int x, int y) {
  rectfill(s, x + 7, y + 6, x + 25, y + 26, c("sand", 2));
  // Both rolls are drawn over the sheet and are two pixels wider on each side, which makes them
  // look rolled up in front of it.
  rectfill(s, x + 5, y + 3, x + 27, y + 7, c("sand", 5));
  rectfill(s, x + 5, y + 25, x + 27, y + 29, c("sand", 5));
  for (int yy = 10; yy < 23; yy += 3) hline(s, x + 10, y + yy, x + 22, c("grey", 11));
}
void wand(BITMAP *s, int x, int y) {
  thick(s, x + 5, y + 27, x + 24, y + 8, 2, c("brown", 3));
  circlefill(s, x + 25, y + 7, 2, c("ice", 1));
  putpixel(s, x + 29, y + 3, c("yellow", 12));
  putpixel(s, x + 21, y + 3, c("yellow", 12));
  putpixel(s, x + 29, y + 11, c("yellow", 12));
}

// --- gems, keys, tools -----------------------------------------------------------
void gem(BITMAP *s, int x, int y, const char *ramp) {
  int pts[] = {x + 8, y + 10, x + 13, y + 5, x + 19, y + 5, x + 24, y + 10, x + 16, y + 27};
  polygon(s, 5, pts, c(ramp, 5));
  // Repaints everything from row 10 down to the point in the second step, so only the top facet,
  // rows 5 to 9, keeps the first one. The glint is drawn afterwards on that facet.
  triangle(s, x + 8, y + 10, x + 24, y + 10, x + 16, y + 27, c(ramp, 8));
  line(s, x + 13, y + 6, x + 11, y + 10, c("grey", 0));
  putpixel(s, x + 14, y + 7, c("grey", 0));
}
void pearl(BITMAP *s, int x, int y) {
  outline_circle(s, x + 16, y + 17, 8, c("grey", 2), c("grey", 6));
  circlefill(s, x + 13, y + 14, 2, c("grey", 0));
}
// Both colours are finished numbers, chosen by the caller to tell the keys apart: metal for the
// bow and shaft, dark for the two teeth. Each tooth crosses the 45 degree shaft at a right angle,
// the first around (22.5, 22.5).
void key(BITMAP *s, int x, int y, int metal, int dark) {
  circle(s, x + 9, y + 9, 5, metal);
  circle(s, x + 9, y + 9, 4, metal);
  thick(s, x + 12, y + 12, x + 27, y + 27, 2, metal);
  thick(s, x + 21, y + 24, x + 24, y + 21, 2, dark);
  thick(s, x + 24, y + 27, x + 27, y + 24, 2, dark);
}
void lockpicks(BITMAP *s, int x, int y) {
  for (int k = 0; k < 3; k++) {
    line(s, x + 6 + k * 6, y + 28, x + 10 + k * 6, y + 6, c("grey", 4));
    line(s, x + 10 + k * 6, y + 6, x + 13 + k * 6, y + 7, c("grey", 4));
  }
  // The roll is painted after the picks so that it hides their lower ends from row 24 on, and they
  // seem to stick out of it.
  rectfill(s, x + 4, y + 24, x + 24, y + 29, c("brown", 6));
}
void arrows(BITMAP *s, int x, int y) {
  for (int k = 0; k < 3; k++) {
    int ox = k * 5;
    line(s, x + 3 + ox, y + 29, x + 20 + ox, y + 5, c("brown", 4));
    triangle(s, x + 19 + ox, y + 3, x + 23 + ox, y + 2, x + 21 + ox, y + 7, c("grey", 4));
    line(s, x + 3 + ox, y + 29, x + 1 + ox, y + 25, c("red", 5));
    line(s, x + 3 + ox, y + 29, x + 7 + ox, y + 28, c("red", 5));
  }
}
void coins(BITMAP *s, int x, int y) {
  static const int cx[5] = {10, 20, 14, 24, 8}, cy[5] = {22, 22, 16, 14, 13};
  // Fill and rim are drawn coin by coin, not in two passes. A later coin therefore covers the rim
  // of the one beneath it, and the order of the table is the order of the pile.
  for (int k = 0; k < 5; k++) {
    ellipsefill(s, x + cx[k], y + cy[k], 6, 4, c("gold", 3));
    ellipse(s, x + cx[k], y + cy[k], 6, 4, c("gold", 10));
  }
}
void rope(BITMAP *s, int x, int y) {
  // Gives radii 10, 7 and 4, each with a second circle one pixel larger, so the coils are two
  // pixels thick with a gap between them.
  for (int r = 10; r >= 4; r -= 3) {
    circle(s, x + 16, y + 16, r, c("sand", 7));
    circle(s, x + 16, y + 16, r + 1, c("sand", 9));
  }
  line(s, x + 26, y + 18, x + 30, y + 28, c("sand", 7));
}
void bandage(BITMAP *s, int x, int y) {
  ellipsefill(s, x + 16, y + 16, 11, 8, c("grey", 1));
  ellipse(s, x + 16, y + 16, 11, 8, c("grey", 6));
  ellipse(s, x + 16, y + 16, 5, 4, c("grey", 6));
  rectfill(s, x + 14, y + 12, x + 18, y + 20, c("red", 6));
}
// dx slides the whole bone sideways. The cell with two bones calls this twice, with -3 and 4,
// which sets them seven pixels apart; a single bone uses 0.
void bone(BITMAP *s, int x, int y, int dx) {
  thick(s, x + 8 + dx, y + 24, x + 24 + dx, y + 8, 3, c("grey", 2));
  for (int e = 0; e < 2; e++) {
    // Round 0 picks the lower left end of the shaft and round 1 the upper right; the two discs at
    // each end form the knuckles.
    int ex = e ? x + 24 + dx : x + 8 + dx, ey = e ? y + 8 : y + 24;
    circlefill(s, ex - 2, ey - 1, 3, c("grey", 2));
    circlefill(s, ex + 1, ey + 2, 3, c("grey", 2));
  }
}
void skull(BITMAP *s, int x, int y) {
  circlefill(s, x + 16, y + 14, 10, c("grey", 2));
  rectfill(s, x + 11, y + 20, x + 21, y + 27, c("grey", 2));
  circlefill(s, x + 12, y + 14, 3, c("grey", 14));
  circlefill(s, x + 20, y + 14, 3, c("grey", 14));
  triangle(s, x + 16, y + 17, x + 14, y + 21, x + 18, y + 21, c("grey", 12));
  // Five upright strokes at columns 12, 14, 16, 18 and 20 divide the jaw into teeth.
  for (int t = 12; t <= 20; t += 2) vline(s, x + t, y + 23, y + 27, c("grey", 9));
}
void severed_head(BITMAP *s, int x, int y) {
  circlefill(s, x + 16, y + 16, 10, c("skin", 6));
  rectfill(s, x + 6, y + 5, x + 26, y + 10, c("brown", 10));  // hair
  putpixel(s, x + 12, y + 15, c("grey", 15));
  putpixel(s, x + 20, y + 15, c("grey", 15));
  hline(s, x + 12, y + 21, x + 20, c("red", 10));
  rectfill(s, x + 10, y + 26, x + 22, y + 28, c("red", 8));
}
void crowbar(BITMAP *s, int x, int y) {
  thick(s, x + 6, y + 28, x + 24, y + 6, 3, c("grey", 8));
  thick(s, x + 24, y + 6, x + 28, y + 10, 3, c("grey", 8));
  thick(s, x + 6, y + 28, x + 3, y + 26, 2, c("grey", 8));
}
void shovel(BITMAP *s, int x, int y) {
  thick(s, x + 6, y + 6, x + 19, y + 19, 2, c("brown", 5));
  rectfill(s, x + 3, y + 3, x + 9, y + 6, c("brown", 7));
  // A square standing on its corner, turned to follow the handle's 45 degree line. The list goes
  // round the outline; swapping two neighbouring corners would make its sides cross.
  int pts[] = {x + 17, y + 21, x + 21, y + 17, x + 29, y + 25, x + 25, y + 29};
  polygon(s, 4, pts, c("grey", 6));
}
void idol(BITMAP *s, int x, int y, const char *ramp) {
  circlefill(s, x + 16, y + 8, 5, c(ramp, 4));
  int pts[] = {x + 10, y + 13, x + 22, y + 13, x + 25, y + 28, x + 7, y + 28};
  polygon(s, 4, pts, c(ramp, 5));
  putpixel(s, x + 14, y + 7, c("grey", 15));
  putpixel(s, x + 18, y + 7, c("grey", 15));
  hline(s, x + 6, y + 29, x + 26, c(ramp, 10));
}
void orb(BITMAP *s, int x, int y, const char *ramp) {
  outline_circle(s, x + 16, y + 16, 11, c(ramp, 6), c(ramp, 11));
  circlefill(s, x + 16, y + 16, 6, c(ramp, 3));
  circlefill(s, x + 12, y + 11, 2, c("grey", 0));
}
void bottle(BITMAP *s, int x, int y) {
  rectfill(s, x + 14, y + 2, x + 18, y + 10, c("green", 10));
  rectfill(s, x + 10, y + 11, x + 22, y + 29, c("green", 9));
  rectfill(s, x + 11, y + 17, x + 21, y + 24, c("sand", 2));
  vline(s, x + 12, y + 12, y + 28, c("green", 4));
}

// --- herbs and food -------------------------------------------------------------
void herb(BITMAP *s, int x, int y) {
  thick(s, x + 16, y + 30, x + 16, y + 12, 2, c("green", 9));
  ellipsefill(s, x + 10, y + 20, 5, 2, c("green", 6));
  ellipsefill(s, x + 22, y + 17, 5, 2, c("green", 6));
  // Five petals surround (16, 10). Their discs of radius 3 overlap the middle, so the yellow
  // centre has to follow the loop.
  for (int p = 0; p < 5; p++) {
    static const int px[5] = {16, 11, 21, 13, 19}, py[5] = {5, 9, 9, 13, 13};
    circlefill(s, x + px[p], y + py[p], 3, c("purple", 3));
  }
  circlefill(s, x + 16, y + 10, 2, c("yellow", 12));
}
void mushroom(BITMAP *s, int x, int y, const char *cap) {
  rectfill(s, x + 13, y + 16, x + 19, y + 29, c("sand", 1));
  ellipsefill(s, x + 16, y + 14, 12, 8, c(cap, 7));
  // The cap starts as a whole ellipse, rows 6 to 22. Painting colour 0 from row 15 down keeps its
  // upper half and gives it a flat underside.
  rectfill(s, x + 3, y + 15, x + 29, y + 22, 0);
  hline(s, x + 5, y + 15, x + 27, c(cap, 11));
  circlefill(s, x + 11, y + 10, 2, c("grey", 1));
  circlefill(s, x + 20, y + 9, 2, c("grey", 1));
  // The erasing above also removed the stem between rows 16 and 22, so the stem must be drawn
  // again here, or the cap would float over a stump.
  rectfill(s, x + 13, y + 16, x + 19, y + 29, c("sand", 1));
}
void ration(BITMAP *s, int x, int y) {
  rectfill(s, x + 4, y + 10, x + 28, y + 26, c("brown", 3));
  rect(s, x + 4, y + 10, x + 28, y + 26, c("brown", 9));
  line(s, x + 4, y + 18, x + 28, y + 18, c("sand", 6));
  line(s, x + 16, y + 10, x + 16, y + 26, c("sand", 6));
}
void fish(BITMAP *s, int x, int y) {
  ellipsefill(s, x + 14, y + 16, 10, 6, c("blue", 4));
  triangle(s, x + 23, y + 16, x + 30, y + 9, x + 30, y + 23, c("blue", 6));
  circlefill(s, x + 8, y + 15, 1, c("grey", 15));
  line(s, x + 12, y + 11, x + 12, y + 21, c("blue", 8));
}
void carrot(BITMAP *s, int x, int y) {
  triangle(s, x + 10, y + 8, x + 20, y + 8, x + 15, y + 30, c("warm", 8));
  line(s, x + 12, y + 13, x + 15, y + 13, c("warm", 12));
  line(s, x + 13, y + 19, x + 16, y + 19, c("warm", 12));
  // Three leaves fan out from the top middle of the root, with tips at columns 10, 15 and 20.
  for (int k = -1; k <= 1; k++) line(s, x + 15, y + 8, x + 15 + k * 5, y + 1, c("green", 7));
}
void cucumber(BITMAP *s, int x, int y) {
  ellipsefill(s, x + 16, y + 16, 12, 5, c("green", 10));
  for (int k = 8; k < 26; k += 4) putpixel(s, x + k, y + 14, c("green", 4));
}
void bread(BITMAP *s, int x, int y) {
  ellipsefill(s, x + 16, y + 18, 12, 8, c("brown", 2));
  ellipse(s, x + 16, y + 18, 12, 8, c("brown", 6));
  // Three slanted cuts, starting at columns 9, 14 and 19; 24 already fails the test.
  for (int k = 9; k < 24; k += 5) line(s, x + k, y + 13, x + k + 3, y + 17, c("brown", 6));
}
void apple(BITMAP *s, int x, int y) {  // food of no picture of its own
  circlefill(s, x + 16, y + 18, 10, c("red", 7));
  circlefill(s, x + 12, y + 14, 2, c("red", 2));
  line(s, x + 16, y + 8, x + 18, y + 3, c("brown", 8));
  ellipsefill(s, x + 21, y + 5, 3, 2, c("green", 6));
}

// --- instruments ---------------------------------------------------------------
void flute(BITMAP *s, int x, int y) {
  thick(s, x + 3, y + 28, x + 28, y + 3, 4, c("brown", 2));
  line(s, x + 3, y + 26, x + 26, y + 3, c("brown", 6));
  // The holes step up by three along the middle of the body, where the offsets add up to 31: (10,
  // 21) to (22, 9). The mouth hole at (25, 6) is on the same line.
  for (int k = 0; k < 5; k++) circlefill(s, x + 10 + k * 3, y + 21 - k * 3, 1, c("brown", 13));
  circlefill(s, x + 25, y + 6, 1, c("brown", 13));  // mouth hole
}
void harp(BITMAP *s, int x, int y) {
  thick(s, x + 6, y + 4, x + 6, y + 29, 3, c("gold", 4));
  // A quarter circle from right to straight up around the foot of the pillar. It closes the frame
  // between the pillar's upper part and the right end of the base.
  arc(s, x + 6, y + 29, itofix(0), itofix(64), 22, c("gold", 4));
  line(s, x + 6, y + 29, x + 28, y + 29, c("gold", 4));
  // The strings get shorter to the right to stay under the curved frame. At k = 10 the length is
  // 0.9 * 24 = 21.6, cut to 21, so the top is at row 8; at k = 26 it is 0.9 * 8 = 7.2, cut to 7,
  // and the top is at row 22. The factor 0.9 keeps the tops below the arc.
  for (int k = 10; k < 28; k += 4) line(s, x + k, y + 28, x + k, y + 29 - (int)(0.9 * (28 - (k - 6))), c("grey", 2));
}
void lute(BITMAP *s, int x, int y) {
  ellipsefill(s, x + 12, y + 21, 9, 8, c("brown", 4));
  circlefill(s, x + 12, y + 21, 2, c("brown", 12));
  thick(s, x + 17, y + 16, x + 28, y + 4, 3, c("brown", 7));
  line(s, x + 8, y + 25, x + 27, y + 5, c("grey", 2));
}

// --- the default: a sack --------------------------------------------------------
void sack(BITMAP *s, int x, int y) {
  ellipsefill(s, x + 16, y + 21, 11, 9, c("sand", 6));
  triangle(s, x + 11, y + 6, x + 21, y + 6, x + 16, y + 14, c("sand", 6));
  // The tie lies at row 12, where the gathered neck narrows and the round bag begins, and hides
  // the join between the two shapes.
  hline(s, x + 12, y + 12, x + 20, c("brown", 9));
  ellipse(s, x + 16, y + 21, 11, 9, c("sand", 10));
}

// Each position is the top left corner of a cell and a multiple of 32. The farthest ones are x =
// 1984 and y = 1120, so the sheet must be at least 2016 x 1152 pixels to hold them all. Using a
// position twice would erase the earlier picture.
void paint_item_pictures(BITMAP *s) {
  struct Cell {
    int x, y;
  };
  // Remembers the claimed cells for the finishing loop at the end. A picture drawn without at()
  // would be left out of that loop.
  std::vector<Cell> cells;
  // Must be called before drawing, since it wipes the cell. The list is captured by reference, so
  // each call adds to the one list above; a copy would leave the loop at the end with nothing to
  // do.
  auto at = [s, &cells](int x, int y) {
    // Both corners of rectfill are included, hence + 31 for 32 pixels: at(192, 192) clears 192 to
    // 223 in both directions.
    rectfill(s, x, y, x + 31, y + 31, 0);
    cells.push_back({x, y});
    return Cell{x, y};
  };
  Cell k;
  k = at(192, 192); sack(s, k.x, k.y);
  k = at(96, 224); helmet(s, k.x, k.y);
  // The keys share one shape, so the colour pair is all that sets them apart; a new key needs a
  // pair not used below.
  k = at(192, 96); key(s, k.x, k.y, c("gold", 6), c("gold", 11));
  k = at(224, 96); key(s, k.x, k.y, c("yellow", 12), c("warm", 8));     // sun
  k = at(256, 96); key(s, k.x, k.y, c("grey", 2), c("ice", 8));         // moon
  k = at(288, 96); key(s, k.x, k.y, c("blue", 2), c("night", 10));      // stars
  k = at(1984, 416); key(s, k.x, k.y, c("red", 3), c("red", 9));        // coral
  k = at(1952, 416); key(s, k.x, k.y, c("grey", 1), c("grey", 6));      // pearl
  k = at(1792, 352); key(s, k.x, k.y, c("green", 6), c("green", 12));   // boa
  k = at(1728, 352); key(s, k.x, k.y, c("sea", 8), c("sea", 2));        // scarab
  k = at(1760, 352); key(s, k.x, k.y, c("warm", 10), c("warm", 15));    // scorpion
  k = at(928, 160); gauntlets(s, k.x, k.y);
  k = at(64, 160); flute(s, k.x, k.y);
  k = at(128, 160); lute(s, k.x, k.y);
  k = at(96, 160); harp(s, k.x, k.y);
  k = at(928, 128); boots(s, k.x, k.y);
  k = at(544, 224); wand(s, k.x, k.y);
  k = at(1504, 320); lockpicks(s, k.x, k.y);
  k = at(1472, 320); arrows(s, k.x, k.y);
  k = at(1376, 384); gem(s, k.x, k.y, "red");
  k = at(1408, 384); gem(s, k.x, k.y, "yellow");
  k = at(1472, 384); gem(s, k.x, k.y, "ice");
  k = at(640, 288); pearl(s, k.x, k.y);
  k = at(1440, 320); gem(s, k.x, k.y, "green");
  k = at(160, 224); axe(s, k.x, k.y);
  k = at(32, 192); bow(s, k.x, k.y);
  k = at(64, 192); crossbow(s, k.x, k.y);
  k = at(0, 192); staff(s, k.x, k.y);
  k = at(192, 224); club(s, k.x, k.y);
  k = at(352, 256); mace_class(s, k.x, k.y);
  k = at(96, 192); sword(s, k.x, k.y);
  k = at(160, 160); spear(s, k.x, k.y);
  k = at(544, 64); cloak(s, k.x, k.y);
  k = at(512, 96); mail(s, k.x, k.y);
  k = at(416, 64); plate(s, k.x, k.y);
  k = at(480, 96); leather(s, k.x, k.y);
  k = at(32, 160); small_shield(s, k.x, k.y);
  k = at(160, 192); shield(s, k.x, k.y);
  k = at(128, 192); ring(s, k.x, k.y);
  k = at(128, 224); amulet(s, k.x, k.y);
  k = at(32, 224); book(s, k.x, k.y);
  k = at(320, 1120); flask(s, k.x, k.y, c("purple", 5), c("grey", 0));
  k = at(128, 256); flask(s, k.x, k.y, c("gold", 3), c("grey", 0));
  k = at(288, 256); flask(s, k.x, k.y, c("red", 6), c("grey", 0));
  k = at(992, 160); scroll(s, k.x, k.y);
  k = at(1504, 384); idol(s, k.x, k.y, "gold");
  k = at(160, 96); idol(s, k.x, k.y, "sand");
  k = at(320, 128); coins(s, k.x, k.y);
  k = at(288, 128); rope(s, k.x, k.y);
  k = at(352, 128); bandage(s, k.x, k.y);
  // Two calls on one cell: at() is called once only, since a second call would wipe the first
  // bone.
  k = at(1312, 320); bone(s, k.x, k.y, -3), bone(s, k.x, k.y, 4);
  k = at(1344, 320); bone(s, k.x, k.y, 0);
  k = at(1376, 320); severed_head(s, k.x, k.y);
  k = at(160, 128); crowbar(s, k.x, k.y);
  k = at(192, 128); shovel(s, k.x, k.y);
  k = at(1408, 320); skull(s, k.x, k.y);
  k = at(864, 32); herb(s, k.x, k.y);
  k = at(896, 32); mushroom(s, k.x, k.y, "red");
  k = at(128, 96); mushroom(s, k.x, k.y, "sand");
  k = at(672, 288); orb(s, k.x, k.y, "purple");
  k = at(160, 352); orb(s, k.x, k.y, "brown");
  k = at(192, 352); orb(s, k.x, k.y, "fire");
  k = at(128, 352); orb(s, k.x, k.y, "blue");
  k = at(224, 352); orb(s, k.x, k.y, "ice");
  k = at(0, 256); pendant(s, k.x, k.y);
  k = at(1312, 384); bottle(s, k.x, k.y);
  k = at(224, 128); ration(s, k.x, k.y);
  k = at(1408, 448); fish(s, k.x, k.y);
  k = at(1440, 448); carrot(s, k.x, k.y);
  k = at(1344, 448); cucumber(s, k.x, k.y);
  k = at(1472, 448); bread(s, k.x, k.y);
  k = at(960, 160); apple(s, k.x, k.y);
  // Runs after the painting, so each figure is complete, with its erased parts and overlaps
  // settled, when it is finished.
  for (const Cell &cell : cells) finish_figure(s, cell.x, cell.y, 32, 32);
}
}  // namespace

SHEET_PAINTER(item_pictures, 600, paint_item_pictures);
