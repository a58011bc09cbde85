// The datafile, the working bitmaps and the picture sheets of the frame.
#include "ui/frame_state.h"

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

void create_working_bitmaps() {
  battle_background = create_bitmap_ex(8, 1728, 1728);
  battle_decal_layer = create_bitmap_ex(8, 1728, 1728);
  map_view_bitmap = create_bitmap_ex(8, 360, 360);
  party_panel_bitmap = create_bitmap_ex(8, 360, 360);
  portraits_bitmap = create_bitmap_ex(8, 360, 360);
  party_sprite_bitmap = create_bitmap_ex(8, 32, 32);
  back_buffer = create_bitmap_ex(8, 640, 480);
  message_panel_bitmap = create_bitmap_ex(8, 640, 480);
  clean_view_bitmap = create_bitmap_ex(8, 640, 480);
}
