// Writes an Allegro datafile (the format of load_datafile) entry by entry
// with the packfile calls, in index order.
#pragma once

#include <allegro.h>

#include <string>
#include <vector>

// One glyph of a mono font: width x height pixels, row by row, 1 = ink.
struct FontGlyph {
  int w = 0, h = 0;
  std::vector<unsigned char> ink;
};
// A mono font: glyphs for the characters first..first+glyphs.size()-1.
struct MonoFont {
  int first = 32;
  std::vector<FontGlyph> glyphs;
};

// An 8-bit unsigned mono sample.
struct Sample8 {
  int frequency = 22050;
  std::vector<unsigned char> data;
};

struct DatafileEntry {
  int type = 0;  // DAT_BITMAP, DAT_PALETTE, DAT_FONT, DAT_SAMPLE
  BITMAP *bitmap = nullptr;  // 8-bit, not owned
  PALETTE palette;
  MonoFont font;
  Sample8 sample;
  std::string name;  // the NAME property
};

// Writes the entries as a packed datafile; false on a write failure.
bool write_datafile(const std::string &path, const std::vector<DatafileEntry> &entries);
