// The checks of the game's picture files: before the library reads one (its
// readers trust every size they find and crash on a damaged file), and after
// media.pak is loaded, that it holds every entry at its index and of its kind,
// so that no screen later reads a picture where a font should be.
#pragma once

#include <allegro.h>

#include <vector>

#include "ui/picture_sheet.h"

// 1 when the datafile can be handed to load_datafile: an Allegro datafile
// whose objects are all uncompressed 8-bit pictures, palettes, fonts or
// samples lying whole inside the file.
int media_file_is_sound(const char *path);
// load_datafile of a file media_file_is_sound accepts, the file read once;
// null for any other.
DATAFILE *load_checked_media(const char *path);
// 1 when the datafile has all 106 entries and the pinned ones have their kinds.
int media_has_expected_entries(const DATAFILE *data);
// Number of entries before the end marker.
int media_entry_total(const DATAFILE *data);

// 1 when the file starts with a header load_pcx can follow: an RLE-coded
// 8-bit picture of one plane, its corners in order, at most limit pixels each way.
int pcx_header_is_sound(const char *path, int limit = 8192);
// load_pcx of a file whose header is sound; null for a missing or damaged one.
BITMAP *load_checked_pcx(const char *path, RGB *palette, int limit = 8192);
// The same checks and the same palette read, the pixels followed but not
// kept: the file's bytes are kept instead, for decode_kept_pcx when the
// picture is first needed. 0, or -1 for a missing or damaged file (`kept`
// then null).
int keep_checked_pcx(const char *path, RGB *palette, KeptPicture &kept, int limit = 8192);
// The 8-bit picture of bytes keep_checked_pcx accepted; null for none.
BITMAP *decode_kept_pcx(const KeptPicture &kept);
