// The picture sheets: tamgraph.dat from the sheet painters and the text
// pictures, and the stone and ice sheets recoloured from its creature rows.
#include <algorithm>
#include <string>
#include <vector>

#include "builder.h"
#include "palette_source.h"
#include "pictures.h"

namespace {

struct Painter {
  const char *name;
  int order;
  SheetPainter paint;
};

// The list lives inside the function so that it is built on first use: registrars in other files
// may run before main in any order between files, and each finds a ready vector.
std::vector<Painter> &painters() {
  static std::vector<Painter> all;
  return all;
}

// Creature pictures on the stone and ice sheets sit this much higher than
// on the main sheet.
constexpr int creature_shift = 384;

bool save_sheet(const std::string &path, BITMAP *sheet) {
  if (save_pcx(path.c_str(), sheet, const_cast<RGB *>(master_palette())) != 0)
    return build_error(path, 0, "cannot write the sheet");
  return true;
}

// Builds a 256-entry colour table once, then maps each pixel through it. With the shift of 384,
// row 400 of the main sheet lands on row 16, and the last 384 rows of the copy stay 0. The caller
// destroys the returned bitmap; null means it could not be created.
BITMAP *recoloured_sheet(BITMAP *main, const std::string &ramp) {
  BITMAP *out = create_bitmap_ex(8, main->w, main->h);
  if (!out) return nullptr;
  clear_to_color(out, 0);
  unsigned char map[256];
  for (int c = 0; c < 256; ++c) map[c] = static_cast<unsigned char>(recolour_by_brightness(c, ramp));
  for (int y = 0; y + creature_shift < main->h; ++y)
    for (int x = 0; x < main->w; ++x) out->line[y][x] = map[main->line[y + creature_shift][x]];
  return out;
}

bool build_sheets(const BuildContext &ctx) {
  if (!load_master_palette(ctx)) return false;
  std::vector<PictureOp> ops;
  if (!load_pictures(ctx, ops)) return false;
  BITMAP *sheet = create_bitmap_ex(8, sheet_width, sheet_height);
  if (!sheet) return build_error(ctx.out("tamgraph.dat"), 0, "out of memory");
  clear_to_color(sheet, 0);
  auto all = painters();
  // Registration order can vary, so order and then name settle who paints first, which matters
  // where two painters touch the same pixels.
  std::stable_sort(all.begin(), all.end(), [](const Painter &a, const Painter &b) {
    return a.order != b.order ? a.order < b.order : std::string(a.name) < std::string(b.name);
  });
  for (const Painter &p : all) p.paint(sheet);
  // The stone and ice copies are taken from this bitmap in memory, so the text pictures must be on
  // it first.
  bool ok = apply_pictures(ops, "tamgraph", sheet) && save_sheet(ctx.out("tamgraph.dat"), sheet);
  if (ok) {
    BITMAP *stone = recoloured_sheet(sheet, "grey");
    BITMAP *ice = recoloured_sheet(sheet, "ice");
    ok = stone && ice && save_sheet(ctx.out("tamstone.dat"), stone) && save_sheet(ctx.out("tamice.dat"), ice);
    if (stone) destroy_bitmap(stone);
    if (ice) destroy_bitmap(ice);
  }
  destroy_bitmap(sheet);
  return ok;
}

}  // namespace

// Only the pointer to the name is kept, so the text must outlive the build, as a string literal
// does.
SheetPainterRegistrar::SheetPainterRegistrar(const char *name, int order, SheetPainter paint) {
  painters().push_back({name, order, paint});
}

BUILD_STEP(sheets, 100, build_sheets);
