// Typed looks into the media datafile by entry index. A missing datafile or
// entry gives null, so a screen drawn without its media draws less instead
// of reading a wrong object.
#pragma once

#include <allegro.h>

#include "ui/frame_state.h"

inline void *media_object(int entry, int type) {
  if (!media || entry < 0 || entry >= media_entry_count) return nullptr;
  for (int i = 0; i <= entry; ++i)
    if (media[i].type == DAT_END) return nullptr;
  if (media[entry].type != type) return nullptr;
  return media[entry].dat;
}

inline BITMAP *media_bitmap(int entry) {
  return static_cast<BITMAP *>(media_object(entry, DAT_BITMAP));
}

// The font of that entry; Allegro's built-in font when it is not there.
inline FONT *media_font(int entry) {
  FONT *f = static_cast<FONT *>(media_object(entry, DAT_FONT));
  return f ? f : font;
}

inline RGB *media_palette(int entry) {
  return static_cast<RGB *>(media_object(entry, DAT_PALETTE));
}
