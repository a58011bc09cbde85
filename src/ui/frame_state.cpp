// The datafile, the working bitmaps and the picture sheets of the frame.
#include "ui/frame_state.h"

#include "base/packed_reading.h"

#include "ui/media_check.h"
#include "ui/startup_errors.h"

#include <cstdint>
#include <cstring>
#include <utility>

namespace {

BITMAP *decoded(BITMAP *&sheet, KeptPicture &file) {
  if (!sheet && file) {
    sheet = decode_kept_pcx(file);
    file.reset();
  }
  return sheet;
}

}  // namespace

PictureSheet &PictureSheet::operator=(BITMAP *bitmap) {
  bitmap_ = bitmap;
  bytes_.reset();
  return *this;
}

void PictureSheet::keep_file(const char *file, KeptPicture &&bytes) {
  release();
  file_ = file;
  bytes_ = std::move(bytes);
}

void PictureSheet::release() {
  if (bitmap_) destroy_bitmap(bitmap_);
  *this = nullptr;
}

BITMAP *PictureSheet::pictures() const {
  if (bitmap_ || !bytes_) return bitmap_;
  bitmap_ = decode_kept_pcx(bytes_);
  bytes_.reset();
  // In another colour depth the library converts the picture from the file
  // now known to be whole, as start-up did when it read the sheet itself.
  if (bitmap_ && get_color_depth() != 8) {
    destroy_bitmap(bitmap_);
    bitmap_ = load_pcx(file_, nullptr);
  }
  // Without memory for it the game ends as start-up ended without the file.
  if (!bitmap_) fatal_file_error(file_);
  return bitmap_;
}

BITMAP *stone_pictures() { return decoded(stone_sheet, stone_sheet_file); }
BITMAP *ice_pictures() { return decoded(ice_sheet, ice_sheet_file); }

namespace {

// Every other pixel of the sheet (x + y odd, within the first 2540 columns
// and 1200 rows) becomes transparent, for see-through pictures.
void dither_sheet(BITMAP *sheet) {
  int h = sheet->h < 1200 ? sheet->h : 1200;
  int w = sheet->w < 2540 ? sheet->w : 2540;
  // Eight pixels at a time through a mask that keeps every other one.
  const unsigned char keep_even[8] = {0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0};
  const unsigned char keep_odd[8] = {0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF};
  uint64_t masks[2];
  std::memcpy(&masks[0], keep_even, sizeof masks[0]);
  std::memcpy(&masks[1], keep_odd, sizeof masks[1]);
  for (int y = 0; y < h; ++y) {
    unsigned char *row = sheet->line[y];
    const uint64_t mask = masks[y & 1];
    int x = 0;
    for (; x + 8 <= w; x += 8) {
      uint64_t eight;
      std::memcpy(&eight, row + x, sizeof eight);
      eight &= mask;
      std::memcpy(row + x, &eight, sizeof eight);
    }
    for (x += (x + y + 1) & 1; x < w; x += 2) row[x] = 0;
  }
}

}  // namespace

BITMAP *see_through_pictures() {
  if (!dithered_graphics_sheet && graphics_sheet) {
    dithered_graphics_sheet = create_bitmap_ex(8, graphics_sheet->w, graphics_sheet->h);
    if (dithered_graphics_sheet) {
      blit(graphics_sheet, dithered_graphics_sheet, 0, 0, 0, 0, graphics_sheet->w, graphics_sheet->h);
      dither_sheet(dithered_graphics_sheet);
    }
  }
  // Without memory for the copy the pictures are drawn solid rather than not at all.
  return dithered_graphics_sheet ? dithered_graphics_sheet : graphics_sheet;
}

namespace {

// A bitmap that exists already stays: making it again would lose the old one.
void make(BITMAP *&bitmap, int w, int h) {
  if (!bitmap) bitmap = create_bitmap_ex(8, w, h);
}

}  // namespace

void create_working_bitmaps() {
  make(battle_background, 1728, 1728);
  make(battle_decal_layer, 1728, 1728);
  make(map_view_bitmap, 360, 360);
  make(party_panel_bitmap, 360, 360);
  make(portraits_bitmap, 360, 360);
  make(party_sprite_bitmap, 32, 32);
  make(back_buffer, 640, 480);
  make(message_panel_bitmap, 640, 480);
  make(clean_view_bitmap, 640, 480);
}
