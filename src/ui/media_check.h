// The check that a loaded media.pak holds every entry at its index and of
// its kind, so that no screen later reads a picture where a font should be.
#pragma once

#include <allegro.h>

// 1 when the datafile has all 106 entries and the pinned ones have their kinds.
int media_has_expected_entries(const DATAFILE *data);
// Number of entries before the end marker.
int media_entry_total(const DATAFILE *data);
