/*
 * Draws text by filling one scale by scale block for each inked pixel of the glyphs; outlining and
 * centring build on that step.
 */
#include "art_lettering.h"

#include "media_painters.h"

const MonoFont &art_font(int index) {
  // Static, so the reference returned for a null lookup outlives the call.
  static const MonoFont empty;
  const MonoFont *f = media_art_font(index);
  return f ? *f : empty;
}

int letter_width(const MonoFont &f, const char *text, int scale) { return art_text_width(f, text) * scale; }

void letter(BITMAP *b, const MonoFont &f, const char *text, int x, int y, int colour, int scale) {
  each_ink(f, text, x, y, scale, [&](int px, int py) { rectfill(b, px, py, px + scale - 1, py + scale - 1, colour); });
}

void letter_outlined(BITMAP *b, const MonoFont &f, const char *text, int x, int y, int colour, int outline,
                     int scale) {
  // Blocks spread one scale past their pixel on all sides, so the whole outline must precede the
  // letters.
  each_ink(f, text, x, y, scale,
           [&](int px, int py) { rectfill(b, px - scale, py - scale, px + 2 * scale - 1, py + 2 * scale - 1, outline); });
  letter(b, f, text, x, y, colour, scale);
}

void letter_centred(BITMAP *b, const MonoFont &f, const char *text, int cx, int y, int colour, int outline,
                    int scale) {
  const int x = cx - letter_width(f, text, scale) / 2;
  // A negative outline means none.
  if (outline >= 0) letter_outlined(b, f, text, x, y, colour, outline, scale);
  else letter(b, f, text, x, y, colour, scale);
}
