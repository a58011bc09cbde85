// Procedural painters of media pictures: the media table names a painter
// (and one optional number) for a picture entry; the painter draws on a
// bitmap of the entry's size cleared to 0, before any .pic is laid over it.
#pragma once

#include <allegro.h>

#include "datafile_writer.h"

using MediaPainter = void (*)(BITMAP *picture, int arg);
struct MediaPainterRegistrar {
  MediaPainterRegistrar(const char *name, MediaPainter paint);
};
#define MEDIA_PAINTER(id, fn) static MediaPainterRegistrar media_painter_##id(#id, fn)

// The painter of that name, or null.
MediaPainter find_media_painter(const char *name);

// The font of a media entry as built from its source (null when that entry
// is no font); painters use it to letter their pictures like the game does.
const MonoFont *media_art_font(int index);

// Every inked pixel of a text at (x, y), each glyph cell `scale` times
// larger: plot(px, py) is called at the top-left of each inked pixel.
template <class Plot>
void each_ink(const MonoFont &f, const char *text, int x, int y, int scale, Plot plot) {
  for (const char *p = text; *p; ++p) {
    const int c = static_cast<unsigned char>(*p) - f.first;
    if (c < 0 || c >= static_cast<int>(f.glyphs.size())) continue;
    const FontGlyph &g = f.glyphs[c];
    for (int yy = 0; yy < g.h; ++yy)
      for (int xx = 0; xx < g.w; ++xx)
        if (g.ink[yy * g.w + xx]) plot(x + xx * scale, y + yy * scale);
    x += g.w * scale;
  }
}

// Mono text in one colour at (x, y) (top-left of the glyph cells).
void draw_art_text(BITMAP *b, const MonoFont &f, const char *text, int x, int y, int colour);
int art_text_width(const MonoFont &f, const char *text);
