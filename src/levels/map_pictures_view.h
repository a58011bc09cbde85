// The map view as a list of placed pictures, and the drawing of such a list.
// A view whose party has moved a few cells keeps the pixels of the last view
// that nothing changed, shifted, and draws only where a cell's pictures
// differ from the last time or where the shift uncovered the view's edge.
#pragma once

#include <cstdint>
#include <vector>

struct BITMAP;

// The cells a view's pictures belong to: the 11 x 11 of the view and one
// more on each side (the fog reaches them), 13 x 13 around the party.
constexpr int view_window_side = 13;
constexpr int view_window_cells = view_window_side * view_window_side;
constexpr int view_window_cell(int column, int row) { return (column + 1) + view_window_side * (row + 1); }

enum ViewPictureKind : int8_t {
  picture_masked,           // from the sheet, colour 0 left out
  picture_opaque,           // from the sheet, whole
  picture_party,            // the party sprite, as it is
  picture_party_mirrored,   // the party sprite, mirrored left to right
};

// The drawing steps. Between two cells the order of their pictures follows
// from the step and the cells' places in the view alone, so the same cell
// drawn one cell further along keeps its place among its neighbours.
enum ViewStep : int8_t {
  step_base,
  step_level_decorations,
  step_large_decorations,
  step_paved_edges,
  step_row_plants,
  step_row_decorations,
  step_terrain,
  step_objects,
  step_party,
  step_over_all,
  step_fog,
  step_secret_doors,
};

struct ViewPicture {
  int8_t kind;
  int8_t step;
  int16_t cell;    // view_window_cell of the cell it belongs to
  int16_t x, y;    // its corner on the view
  int16_t w, h;
  int32_t sx, sy;  // its corner on the sheet (the party: its portrait's)
};

struct ViewPictures {
  std::vector<ViewPicture> list;  // in drawing order
  int party_x = 0, party_y = 0;
};

// Clears view and draws the pictures onto it (the party's from sprite),
// with the same pixels as drawing all of them in order onto the cleared
// view. Keeps them as the last view. The drawn part of each masked picture
// is found once for the sheet and kept: the sheet's pixels stay as they are
// while it is the sheet.
void draw_view_pictures(BITMAP *view, BITMAP *sheet, BITMAP *sprite, ViewPictures &pictures);
// The next view is drawn whole, and the sheet's pictures are looked at
// afresh: the last view's or the sheet's pixels may have changed.
void forget_last_view();

namespace map_pictures {
struct Tiles;
}
// The tiles of the view whose pixels may differ between the last view drawn
// and the one drawn before it, each tile at the same place of the view
// (however far the party moved between): every other pixel is the same in
// both. False, and no tile, when the two cannot be compared (the one before
// was drawn from another sheet or onto another bitmap, or none was kept).
// Only until the next view is listed: the list of the one before is kept
// in the lister's list till then.
bool tiles_changed_in_place(map_pictures::Tiles &tiles);
