// Lettering for the painted media pictures, with the game's own fonts.
#pragma once

#include <allegro.h>

#include "datafile_writer.h"

// Text at (x, y) enlarged `scale` times (1 = as is).
void letter(BITMAP *b, const MonoFont &f, const char *text, int x, int y, int colour, int scale = 1);
// The same with a one-pixel (times scale) dark outline around every stroke.
void letter_outlined(BITMAP *b, const MonoFont &f, const char *text, int x, int y, int colour, int outline,
                     int scale = 1);
// Text centred on x.
void letter_centred(BITMAP *b, const MonoFont &f, const char *text, int cx, int y, int colour, int outline,
                    int scale = 1);
int letter_width(const MonoFont &f, const char *text, int scale = 1);
// The font of media entry `index`, or an empty font when it is not built.
const MonoFont &art_font(int index);
