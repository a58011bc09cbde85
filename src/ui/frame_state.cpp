// The datafile, the working bitmaps and the picture sheets of the frame.
#include "ui/frame_state.h"

#include "ui/media_check.h"

DATAFILE *media = nullptr;
FONT *small_font = nullptr;

BITMAP *battle_background = nullptr;
BITMAP *battle_decal_layer = nullptr;
BITMAP *map_view_bitmap = nullptr;
BITMAP *party_panel_bitmap = nullptr;
BITMAP *portraits_bitmap = nullptr;
BITMAP *party_sprite_bitmap = nullptr;
BITMAP *back_buffer = nullptr;
BITMAP *message_panel_bitmap = nullptr;
BITMAP *clean_view_bitmap = nullptr;

BITMAP *graphics_sheet = nullptr;
BITMAP *dithered_graphics_sheet = nullptr;
BITMAP *stone_sheet = nullptr;
BITMAP *ice_sheet = nullptr;
std::vector<unsigned char> stone_sheet_file, ice_sheet_file;

namespace {

BITMAP *decoded(BITMAP *&sheet, std::vector<unsigned char> &file) {
  if (!sheet && !file.empty()) {
    sheet = decode_kept_pcx(file);
    std::vector<unsigned char>().swap(file);
  }
  return sheet;
}

}  // namespace

BITMAP *stone_pictures() { return decoded(stone_sheet, stone_sheet_file); }
BITMAP *ice_pictures() { return decoded(ice_sheet, ice_sheet_file); }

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
