// Program-wide values of the frame: the datafile, the working bitmaps and the
// picture sheets (the mode words are in base/mode_words.h).
#pragma once

#include <allegro.h>

#include <vector>

extern DATAFILE *media;
extern FONT *small_font;

extern BITMAP *battle_background;
extern BITMAP *battle_decal_layer;
extern BITMAP *map_view_bitmap;
extern BITMAP *party_panel_bitmap;
extern BITMAP *portraits_bitmap;
extern BITMAP *party_sprite_bitmap;
extern BITMAP *back_buffer;
extern BITMAP *message_panel_bitmap;
extern BITMAP *clean_view_bitmap;

// Makes the nine working bitmaps above that do not exist yet, in start-up order.
void create_working_bitmaps();

extern BITMAP *graphics_sheet;
extern BITMAP *dithered_graphics_sheet;
extern BITMAP *stone_sheet;
extern BITMAP *ice_sheet;
// The stone and ice sheets serve only petrified and frozen creatures in a
// battle: start-up checks their files whole and keeps their bytes, and the
// first picture needed decodes the sheet. Null when there is none.
BITMAP *stone_pictures();
BITMAP *ice_pictures();
// graphics_sheet with every other pixel transparent (dithered_graphics_sheet),
// made from it when first asked for; graphics_sheet itself when there is no
// memory for the copy, null without a sheet.
BITMAP *see_through_pictures();
// The kept bytes of both (after start-up, until the sheets are decoded).
extern std::vector<unsigned char> stone_sheet_file, ice_sheet_file;

// The number of entries media.pak holds; every index below it is present.
constexpr int media_entry_count = 106;
