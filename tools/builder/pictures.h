// Text pictures (.pic): pixel art laid over the picture sheet and over the
// media pictures, plus copies and recolourings of already placed pictures.
// The grammar is documented in content/README.md.
#pragma once

#include <allegro.h>

#include <set>
#include <string>
#include <vector>

#include "builder.h"

struct PictureOp {
  enum Kind { draw, copy, recolour } kind = draw;
  std::string file;   // for error messages
  int line = 0;
  std::string target;  // "tamgraph" or "media:N"
  int x = 0, y = 0, w = 0, h = 0;  // the drawn rectangle, or the copy source
  int to_x = 0, to_y = 0;          // copy / recolour destination
  std::vector<short> pixels;       // draw: w*h indices, -1 keeps the pixel beneath
  short map[256];                  // recolour: index map
};

// Parses every .pic file under content/sheets/ and content/media/, in sorted
// path order. False (after build_error) on the first bad line.
bool load_pictures(const BuildContext &ctx, std::vector<PictureOp> &ops);

// Parses one file's text (exposed for the builder's own checks).
bool parse_picture_file(const std::string &path, std::vector<PictureOp> &ops);

// Applies, in order, the operations whose target is `target` to `canvas`.
// An operation that leaves the canvas is a build error.
bool apply_pictures(const std::vector<PictureOp> &ops, const std::string &target, BITMAP *canvas);

// Every target named by the operations must be in `known`.
bool check_picture_targets(const std::vector<PictureOp> &ops, const std::set<std::string> &known);

// Forgets the picture names of an earlier run (the names are unique per build).
void reset_picture_names();
