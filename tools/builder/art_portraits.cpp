// Portraits of the party members: head-and-shoulders busts painted into the
// free cells of each race's portrait list (cells the creature and item
// pictures already use keep their pictures). Each portrait has its
// highlighted form 32 pixels lower, as the portrait chooser draws it.
#include <allegro.h>

#include "art_tools.h"
#include "builder.h"
#include "characters/character.h"
#include "characters/party_creation.h"

namespace {

// The races' portrait rows in half pixels: the ImageY keys of
// content/scrambled/tamv.dat, which the chooser reads.
const int race_image_y[race_count] = {192, 224, 224, 256, 256, 288, 288, 256, 288};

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
  bool beard, ears, horns, wings, scales;
};

Look look_of(int race, int n) {
  static const char *const hairs[] = {"brown", "gold", "night", "red", "grey", "yellow"};
  static const char *const cloths[] = {"blue", "red", "green", "purple", "brown", "sea", "grey"};
  Look l{"skin", hairs[n % 6], cloths[(n * 3 + race) % 7], false, false, false, false, false};
  switch (race) {
    case RACE_DWARF: l.beard = true; break;
    case RACE_ELF: l.ears = true; break;
    case RACE_GOLEM: l.skin = n % 2 ? "grey" : "sand"; l.hair = l.skin; break;
    case RACE_FAIRY: l.wings = true; break;
    case RACE_LIZARDMAN: l.skin = "green"; l.scales = true; l.hair = "green"; break;
    case RACE_ORC: l.skin = "moss"; l.horns = n % 3 == 0; break;
    case RACE_TROLL: l.skin = "brown"; l.horns = true; break;
    default: break;
  }
  return l;
}

void paint_bust(BITMAP *b, int x0, int y0, int race, int n, bool lit) {
  const Look l = look_of(race, n);
  // A plain backing so the masked portrait reads on the stone backdrop.
  const int back = lit ? ramp_colour("gold", 9) : ramp_colour("night", 4);
  rectfill(b, x0, y0, x0 + 31, y0 + 31, back);
  rect(b, x0, y0, x0 + 31, y0 + 31, lit ? ramp_colour("gold", 14) : ramp_colour("night", 8));
  if (l.wings) {
    ellipsefill(b, x0 + 7, y0 + 16, 5, 9, ramp_colour("ice", 10));
    ellipsefill(b, x0 + 24, y0 + 16, 5, 9, ramp_colour("ice", 10));
  }
  // Shoulders and tunic.
  ellipsefill(b, x0 + 16, y0 + 31, 13, 8, ramp_colour(l.cloth, 6));
  ellipse(b, x0 + 16, y0 + 31, 13, 8, ramp_colour(l.cloth, 2));
  // Neck and face.
  rectfill(b, x0 + 13, y0 + 19, x0 + 18, y0 + 24, ramp_colour(l.skin, 5));
  const int face = ramp_colour(l.skin, race == RACE_GOLEM ? 8 : 9);
  ellipsefill(b, x0 + 16, y0 + 14, 7, 8, face);
  ellipse(b, x0 + 16, y0 + 14, 7, 8, ramp_colour(l.skin, 3));
  if (l.scales)
    for (int j = 0; j < 14; j += 3)
      for (int i = (j / 3) % 2; i < 12; i += 3) putpixel(b, x0 + 10 + i, y0 + 8 + j, ramp_colour(l.skin, 5));
  if (l.ears) {
    triangle(b, x0 + 9, y0 + 13, x0 + 5, y0 + 8, x0 + 9, y0 + 16, face);
    triangle(b, x0 + 23, y0 + 13, x0 + 27, y0 + 8, x0 + 23, y0 + 16, face);
  }
  // Hair (a golem has a stone brow instead).
  if (race != RACE_LIZARDMAN) {
    const int hair = ramp_colour(l.hair, race == RACE_GOLEM ? 4 : 7);
    ellipsefill(b, x0 + 16, y0 + 8, 8, 4, hair);
    if (n % 2 && race != RACE_GOLEM) {
      rectfill(b, x0 + 8, y0 + 8, x0 + 9, y0 + 18, hair);
      rectfill(b, x0 + 23, y0 + 8, x0 + 24, y0 + 18, hair);
    }
  }
  if (l.horns) {
    const int horn = ramp_colour("white", 0);
    triangle(b, x0 + 10, y0 + 7, x0 + 7, y0 + 1, x0 + 12, y0 + 6, horn);
    triangle(b, x0 + 22, y0 + 7, x0 + 25, y0 + 1, x0 + 20, y0 + 6, horn);
  }
  // Eyes, and a mouth or a beard.
  const int eye = race == RACE_ORC || race == RACE_TROLL ? ramp_colour("red", 12) : ramp_colour("night", 1);
  rectfill(b, x0 + 12, y0 + 13, x0 + 13, y0 + 14, eye);
  rectfill(b, x0 + 19, y0 + 13, x0 + 20, y0 + 14, eye);
  if (l.beard)
    ellipsefill(b, x0 + 16, y0 + 20, 6, 5, ramp_colour(l.hair, 6));
  else
    hline(b, x0 + 14, y0 + 19, x0 + 18, ramp_colour(l.skin, 2));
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
