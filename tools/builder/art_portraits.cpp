// Portraits of the party members: head-and-shoulders busts of each race,
// painted into the cells of the race's portrait list that no creature, item,
// tile or battle picture uses. Each portrait has its highlighted form 32 pixels
// lower, as the portrait chooser draws it. A portrait fills its whole cell
// (no transparent pixel); the chooser offers exactly such cells, so the rows
// below lie where the sheet has room for them.
#include <allegro.h>

#include "art_tools.h"
#include "builder.h"
#include "characters/character.h"
#include "characters/party_creation.h"

namespace {

// The races' portrait rows in half pixels: the ImageY keys of
// content/scrambled/tamv.dat, which the chooser reads.
const int race_image_y[race_count] = {16, 544, 95, 288, 560, 144, 63, 80, 256};

bool cell_blank(BITMAP *sheet, int x, int y) {
  if (x < 0 || y < 0 || x + 32 > sheet->w || y + 32 > sheet->h) return false;
  for (int j = 0; j < 32; ++j)
    for (int i = 0; i < 32; ++i)
      if (getpixel(sheet, x + i, y + j) != 0) return false;
  return true;
}

struct Look {
  const char *skin;
  const char *hair;
  const char *cloth;
  int face_rx, face_ry;  // half width and height of the head
  int top;               // how far down the cell the head sits
  bool beard, ears, wings, scales, tusks, snout, bald, helm;
};

Look look_of(int race, int n) {
  static const char *const hairs[] = {"brown", "gold", "night", "red", "grey", "yellow"};
  static const char *const cloths[] = {"blue", "red", "green", "purple", "brown", "sea", "grey"};
  Look l{"skin", hairs[n % 6], cloths[(n * 3 + race) % 7], 7, 8, 0,
         false, false, false, false, false, false, false, false};
  switch (race) {
    case RACE_DWARF:
      l.beard = true;
      l.helm = n % 3 == 1;
      l.face_rx = 8;
      break;
    case RACE_ELF:
      l.ears = true;
      l.face_rx = 6;
      break;
    case RACE_GOLEM:
      l.skin = n % 2 ? "grey" : "sand";
      l.hair = l.skin;
      l.bald = true;
      l.face_rx = 8;
      break;
    case RACE_HALFLING:
      l.face_rx = 6;
      l.face_ry = 7;
      l.top = 3;
      break;
    case RACE_FAIRY:
      l.wings = true;
      l.face_rx = 6;
      l.face_ry = 7;
      l.top = 2;
      break;
    case RACE_LIZARDMAN:
      l.skin = n % 2 ? "green" : "moss";
      l.scales = l.snout = l.bald = true;
      break;
    case RACE_ORC:
      l.skin = "moss";
      l.hair = "night";
      l.tusks = true;
      l.helm = n % 3 == 0;
      break;
    case RACE_TROLL:
      l.skin = n % 2 ? "grey" : "brown";
      l.hair = "moss";
      l.tusks = true;
      l.bald = n % 3 != 0;
      l.face_rx = 10;
      l.face_ry = 9;
      break;
    default:
      break;
  }
  return l;
}

int shade(const char *ramp, int k) { return material_shade(ramp, k); }

// The figure alone, on a transparent 32 x 32 bitmap: the backing goes under it
// once it is lit and rimmed.
void paint_figure(BITMAP *b, int race, int n) {
  const Look l = look_of(race, n);
  const int cx = 16, cy = 14 + l.top;
  if (l.wings) {
    ellipsefill(b, 6, cy + 2, 5, 9, shade("ice", 13));
    ellipsefill(b, 25, cy + 2, 5, 9, shade("ice", 13));
    line(b, 6, cy - 5, 6, cy + 9, shade("ice", 9));
    line(b, 25, cy - 5, 25, cy + 9, shade("ice", 9));
  }
  // Shoulders and tunic with a collar; a troll's are broad.
  const int shoulders = race == RACE_TROLL ? 15 : 13;
  ellipsefill(b, cx, 31, shoulders, 8, shade(l.cloth, 8));
  triangle(b, cx - 4, 24, cx + 3, 24, cx, 28, shade(l.skin, 8));
  const int face = shade(l.skin, race == RACE_GOLEM ? 9 : 10);
  const int shadow = shade(l.skin, 6);
  rectfill(b, cx - 3, cy + 5, cx + 2, 24, shade(l.skin, 8));  // the neck, in the face's shadow
  ellipsefill(b, cx, cy, l.face_rx, l.face_ry, face);
  if (l.snout) {
    ellipsefill(b, cx + 1, cy + 4, 5, 3, face);
    putpixel(b, cx - 1, cy + 3, shadow);
    putpixel(b, cx + 3, cy + 3, shadow);
  }
  if (l.scales)
    for (int j = -6; j < 4; j += 3)
      for (int i = -5 + (j & 1); i < 6; i += 3) putpixel(b, cx + i, cy + j, shade(l.skin, 7));
  if (race == RACE_GOLEM) {
    line(b, cx - 5, cy - 4, cx - 2, cy + 1, shadow);  // cracks in the stone
    line(b, cx + 4, cy - 6, cx + 6, cy - 1, shadow);
  }
  if (l.ears) {
    triangle(b, cx - 6, cy - 1, cx - 11, cy - 6, cx - 6, cy + 2, face);
    triangle(b, cx + 6, cy - 1, cx + 11, cy - 6, cx + 6, cy + 2, face);
  }
  // Hair, a helm or a bare head.
  const int hair = shade(l.hair, 7);
  if (l.helm) {
    const int steel = shade("grey", 9);
    ellipsefill(b, cx, cy - l.face_ry + 3, l.face_rx + 1, 4, steel);
    rectfill(b, cx - l.face_rx - 1, cy - l.face_ry + 5, cx + l.face_rx + 1, cy - l.face_ry + 6, shade("grey", 6));
    rectfill(b, cx - 1, cy - l.face_ry + 6, cx, cy + 1, shade("grey", 7));  // the nose guard
  } else if (!l.bald) {
    ellipsefill(b, cx, cy - l.face_ry + 2, l.face_rx + 1, 4, hair);
    if (n % 2 && race != RACE_TROLL && race != RACE_ORC) {  // long hair down the sides
      rectfill(b, cx - l.face_rx - 1, cy - 5, cx - l.face_rx + 1, cy + 6, hair);
      rectfill(b, cx + l.face_rx - 1, cy - 5, cx + l.face_rx + 1, cy + 6, hair);
    }
  }
  // A troll's heavy brow and big nose.
  if (race == RACE_TROLL) {
    hline(b, cx - 6, cy - 3, cx + 6, shadow);
    ellipsefill(b, cx, cy + 1, 3, 3, shade(l.skin, 9));
  }
  // Eyes under brows, a nose shaded on the side away from the light, a mouth.
  const bool fierce = race == RACE_ORC || race == RACE_TROLL || race == RACE_LIZARDMAN;
  const int eye_y = race == RACE_TROLL ? cy - 2 : cy - 1;
  for (int side : {-1, 1}) {
    const int ex = side < 0 ? cx - 4 : cx + 3;
    if (fierce) {
      rectfill(b, ex, eye_y, ex + 1, eye_y + 1, shade(race == RACE_LIZARDMAN ? "yellow" : "red", 12));
      putpixel(b, ex + 1, eye_y + 1, shade("night", 0));
    } else {
      rectfill(b, ex, eye_y, ex + 1, eye_y + 1, shade("grey", 15));
      putpixel(b, ex + 1, eye_y + 1, shade("night", 1));
    }
    if (!l.helm && race != RACE_TROLL) hline(b, ex - 1, eye_y - 2, ex + 1, l.bald ? shadow : shade(l.hair, 4));
  }
  if (!l.snout && race != RACE_TROLL) {
    putpixel(b, cx + 1, cy + 2, shadow);
    putpixel(b, cx, cy + 3, shadow);
  }
  const int mouth_y = cy + (race == RACE_TROLL ? 6 : 5);
  if (l.beard) {
    ellipsefill(b, cx, cy + 6, 6, 5, shade(l.hair, 8));
    hline(b, cx - 2, cy + 5, cx + 2, shade(l.hair, 4));
  } else if (!l.snout) {
    hline(b, cx - 2, mouth_y, cx + 2, shade("red", 5));
  }
  if (l.tusks) {
    const int tusk = shade("grey", 15);
    triangle(b, cx - 4, mouth_y, cx - 2, mouth_y, cx - 4, mouth_y - 3, tusk);
    triangle(b, cx + 4, mouth_y, cx + 2, mouth_y, cx + 4, mouth_y - 3, tusk);
  }
}

// The opaque backing, lighter towards the top left, then the figure lit and
// rimmed over it; the highlighted form glows gold. The figure is drawn on a
// cell of its own, so nothing of it leaves the portrait's cell.
void paint_bust(BITMAP *b, int x0, int y0, int race, int n, bool lit) {
  const char *back = lit ? "gold" : "night";
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const int v = (lit ? 130 : 60) + (62 - x - y);
      const int k = v * 16 / 256 + (dither4(x, y) * 16 < (v * 16) % 256 ? 1 : 0);
      putpixel(b, x0 + x, y0 + y, shade(back, k));
    }
  rect(b, x0, y0, x0 + 31, y0 + 31, shade(back, lit ? 14 : 8));
  BITMAP *figure = create_bitmap_ex(8, 32, 32);
  clear_to_color(figure, 0);
  paint_figure(figure, race, n);
  finish_figure(figure, 0, 0, 32, 32);
  masked_blit(figure, b, 0, 0, x0, y0, 32, 32);
  destroy_bitmap(figure);
}

void paint_portraits(BITMAP *sheet) {
  for (int race = 0; race < race_count; ++race) {
    PortraitTile tiles[64];
    const int count = portrait_tiles(race, race_image_y[race], tiles, 64);
    for (int i = 0; i < count; ++i) {
      const int x = tiles[i].x, y = tiles[i].y;
      if (!cell_blank(sheet, x, y) || !cell_blank(sheet, x, y + 32)) continue;
      paint_bust(sheet, x, y, race, i, false);
      paint_bust(sheet, x, y + 32, race, i, true);
    }
  }
}

}  // namespace

SHEET_PAINTER(portraits, 960, paint_portraits);
