// Program-wide values of the frame: the datafile, the working bitmaps and the
// picture sheets (the mode words are in base/mode_words.h).
#pragma once

#include <allegro.h>

#include <vector>

// The datafile, the working bitmaps and the sheets are ui_process members;
// their names are in reach here.
#include "ui/ui_process.h"

// Makes the nine working bitmaps (battle_background .. clean_view_bitmap)
// that do not exist yet, in start-up order.
void create_working_bitmaps();

// The stone and ice sheets serve only petrified and frozen creatures in a
// battle: start-up checks their files whole and keeps their bytes, and the
// first picture needed decodes the sheet. Null when there is none.
BITMAP *stone_pictures();
BITMAP *ice_pictures();
// graphics_sheet with every other pixel transparent (dithered_graphics_sheet),
// made from it when first asked for; graphics_sheet itself when there is no
// memory for the copy, null without a sheet.
BITMAP *see_through_pictures();
// The kept bytes of both (stone_sheet_file, ice_sheet_file) are held after
// start-up, until the sheets are decoded.

// The number of entries media.pak holds; every index below it is present.
constexpr int media_entry_count = 106;
