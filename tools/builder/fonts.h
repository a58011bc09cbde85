// Bitmap font sources (.font text grids) and the transforms the media table
// may apply to them (bold, taller rows, a smooth doubling).
#pragma once

#include <string>
#include <vector>

#include "datafile_writer.h"

// Reads a .font file (grammar in content/README.md); every glyph 32..126 must
// be present. False after build_error.
bool load_font_source(const std::string &path, MonoFont &font);

// Each ink pixel also inks its right neighbour; glyphs grow one column.
void make_bold(MonoFont &font);
// Every row listed is drawn twice (rows counted from 0, top first).
void repeat_rows(MonoFont &font, const std::vector<int> &rows);
// Doubles the font with edge smoothing (the EPX rule), so diagonals stay clean.
void smooth_double(MonoFont &font);
