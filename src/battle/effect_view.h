// The steps every effect animation of the battle view takes: the clean
// picture, restoring from it, showing a frame, clipping and waiting, and the
// picture of a creature. Only the three effect view files use this; it
// names the library's BITMAP without including the library.
#pragma once

#include "battle/battle_grid.h"

struct BITMAP;
struct BattleView;

namespace effect_view {

constexpr int window_width = 640, window_rows = 384, screen_rows = 480;  // pixels

// The screen shown to the player, or null before a graphics mode.
BITMAP *shown_screen();
// back_buffer, clean_view_bitmap and the screen all exist.
bool can_draw();
// grab_screen, then back_buffer into clean_view_bitmap.
void take_clean_picture();
void restore_all();
void restore_box(int x, int y, int w, int h);
// back_buffer to the screen, between acquire and release.
void show_all();
void show_box(int x, int y, int w, int h);
// Drawing on back_buffer (or the screen) limited to rows 0..rows-1; rows 0 frees it.
void clip_back_buffer(int rows);
void clip_screen(int rows);
void wait(int ms);
// The wait of a frame that quick combat skips.
void wait_unless_quick(int ms);

// Background pixels to view pixels by the camera.
int view_x(double background_x);
int view_y(double background_y);

// A creature's picture on graphics_sheet: its record's cell (a party
// member's portrait cell) at twice the cell, and the size code's box.
struct PictureCell {
  int x, y, w, h;
};
PictureCell creature_picture(int creature);
// Only the 32 x 32 picture of the cell.
PictureCell creature_square_picture(int creature);
// A new 8-bit picture of the cell from the sheet; the caller destroys it.
BITMAP *copy_picture(BITMAP *sheet, int x, int y, int w, int h);

void fill_spell_effect_view(BattleView &view);
void fill_body_effect_view(BattleView &view);

}  // namespace effect_view
