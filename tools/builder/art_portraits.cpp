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

void paint_bust(BITMAP *b, int x0, int y0, int race, int n, bool lit) {
  const Look l = look_of(race, n);
  // An opaque backing, so the portrait reads on any backdrop and the chooser
  // knows the cell for a portrait.
  const int back = lit ? ramp_colour("gold", 9) : ramp_colour("night", 4);
  rectfill(b, x0, y0, x0 + 31, y0 + 31, back);
  rect(b, x0, y0, x0 + 31, y0 + 31, lit ? ramp_colour("gold", 14) : ramp_colour("night", 8));
  const int cx = x0 + 16, cy = y0 + 14 + l.top;
  if (l.wings) {
    ellipsefill(b, x0 + 7, cy + 2, 5, 9, ramp_colour("ice", 10));
    ellipsefill(b, x0 + 24, cy + 2, 5, 9, ramp_colour("ice", 10));
  }
  // Shoulders and tunic; a troll's are broad.
  const int shoulders = race == RACE_TROLL ? 15 : 13;
  ellipsefill(b, cx, y0 + 31, shoulders, 8, ramp_colour(l.cloth, 6));
  ellipse(b, cx, y0 + 31, shoulders, 8, ramp_colour(l.cloth, 2));
  // Neck and face.
  rectfill(b, cx - 3, cy + 5, cx + 2, y0 + 24, ramp_colour(l.skin, 5));
  const int face = ramp_colour(l.skin, race == RACE_GOLEM ? 8 : 9);
  const int shadow = ramp_colour(l.skin, 3);
  ellipsefill(b, cx, cy, l.face_rx, l.face_ry, face);
  ellipse(b, cx, cy, l.face_rx, l.face_ry, shadow);
  if (l.snout) {
    ellipsefill(b, cx, cy + 4, 5, 3, face);
    ellipse(b, cx, cy + 4, 5, 3, shadow);
    putpixel(b, cx - 2, cy + 3, shadow);
    putpixel(b, cx + 2, cy + 3, shadow);
  }
  if (l.scales)
    for (int j = -6; j < 4; j += 3)
      for (int i = -5 + (j & 1); i < 6; i += 3) putpixel(b, cx + i, cy + j, ramp_colour(l.skin, 5));
  if (race == RACE_GOLEM) {
    line(b, cx - 5, cy - 4, cx - 2, cy + 1, shadow);  // cracks in the stone
    line(b, cx + 4, cy - 6, cx + 6, cy - 1, shadow);
  }
  if (l.ears) {
    triangle(b, cx - 7, cy - 1, cx - 11, cy - 6, cx - 7, cy + 2, face);
    triangle(b, cx + 7, cy - 1, cx + 11, cy - 6, cx + 7, cy + 2, face);
  }
  // Hair, a helm or a bare head.
  if (l.helm) {
    const int steel = ramp_colour("grey", 9);
    ellipsefill(b, cx, cy - l.face_ry + 3, l.face_rx + 1, 4, steel);
    hline(b, cx - l.face_rx - 1, cy - l.face_ry + 5, cx + l.face_rx + 1, ramp_colour("grey", 5));
  } else if (!l.bald) {
    const int hair = ramp_colour(l.hair, 7);
    ellipsefill(b, cx, cy - l.face_ry + 2, l.face_rx + 1, 4, hair);
    if (n % 2 && race != RACE_TROLL && race != RACE_ORC) {
      rectfill(b, cx - l.face_rx - 1, cy - 6, cx - l.face_rx, cy + 4, hair);
      rectfill(b, cx + l.face_rx, cy - 6, cx + l.face_rx + 1, cy + 4, hair);
    }
  }
  // A troll's heavy brow and big nose.
  if (race == RACE_TROLL) {
    hline(b, cx - 6, cy - 3, cx + 6, shadow);
    ellipsefill(b, cx, cy + 1, 3, 3, ramp_colour(l.skin, 7));
    ellipse(b, cx, cy + 1, 3, 3, shadow);
  }
  // Eyes.
  const bool fierce = race == RACE_ORC || race == RACE_TROLL || race == RACE_LIZARDMAN;
  const int eye = fierce ? ramp_colour(race == RACE_LIZARDMAN ? "yellow" : "red", 12) : ramp_colour("night", 1);
  const int eye_y = race == RACE_TROLL ? cy - 2 : cy - 1;
  rectfill(b, cx - 4, eye_y, cx - 3, eye_y + 1, eye);
  rectfill(b, cx + 3, eye_y, cx + 4, eye_y + 1, eye);
  // Mouth, beard or tusks.
  const int mouth_y = cy + (race == RACE_TROLL ? 6 : 5);
  if (l.beard)
    ellipsefill(b, cx, cy + 6, 6, 5, ramp_colour(l.hair, 6));
  else if (!l.snout)
    hline(b, cx - 2, mouth_y, cx + 2, shadow);
  if (l.tusks) {
    const int tusk = ramp_colour("white", 0);
    triangle(b, cx - 4, mouth_y, cx - 2, mouth_y, cx - 4, mouth_y - 3, tusk);
    triangle(b, cx + 4, mouth_y, cx + 2, mouth_y, cx + 4, mouth_y - 3, tusk);
  }
}

// Everything of one bust stays inside its own cell.
void paint_bust_in_cell(BITMAP *b, int x0, int y0, int race, int n, bool lit) {
  set_clip_rect(b, x0, y0, x0 + 31, y0 + 31);
  paint_bust(b, x0, y0, race, n, lit);
  set_clip_rect(b, 0, 0, b->w - 1, b->h - 1);
}

void paint_portraits(BITMAP *sheet) {
  for (int race = 0; race < race_count; ++race) {
    PortraitTile tiles[64];
    const int count = portrait_tiles(race, race_image_y[race], tiles, 64);
    for (int i = 0; i < count; ++i) {
      const int x = tiles[i].x, y = tiles[i].y;
      if (!cell_blank(sheet, x, y) || !cell_blank(sheet, x, y + 32)) continue;
      paint_bust_in_cell(sheet, x, y, race, i, false);
      paint_bust_in_cell(sheet, x, y + 32, race, i, true);
    }
  }
}

}  // namespace

SHEET_PAINTER(portraits, 960, paint_portraits);
