// The tiled backdrop and the copies between the screen and back_buffer.
#include "ui/screen_copies.h"

#include <allegro.h>

#include "platform/device.h"
#include "ui/frame_state.h"
#include "ui/media_access.h"
#include "ui/media_entries.h"
#include "ui/party_frame.h"

namespace {
// The blocks a copy of back_buffer to the screen compares and presents.
constexpr int changed_block_pixels = 32;
}  // namespace

void draw_backdrop(int style) {
  if (style < 0 || style > 3 || !back_buffer) return;
  if (graphics_sheet) {
    // Five rows of seven 96-pixel tiles make 672 x 480; the last column runs past x 640 and is
    // clipped by the bitmap.
    for (int y = 0; y <= 384; y += 96)
      for (int x = 0; x <= 576; x += 96) blit(graphics_sheet, back_buffer, 2192, 432, x, y, 96, 96);
  }
  if (style == 2) {
    if (BITMAP *over = media_bitmap(media_help_overlay)) draw_sprite(back_buffer, over, 0, 0);
  } else if (style == 3) {
    // Only rows 30 to 59 are replaced, by a plain copy, while the help picture above goes on as a
    // sprite that lets the tiles show through its mask colour.
    if (BITMAP *strip = media_bitmap(media_spell_background)) blit(strip, back_buffer, 0, 30, 0, 30, 640, 30);
  }
}

void blit_buffer_rect(int x, int y, int w, int h) {
  if (back_buffer) platform::present_changed(back_buffer, x, y, x, y, w, h, changed_block_pixels, changed_block_pixels);
}

void grab_screen() {
  BITMAP *shown = platform::screen_bitmap();
  if (!shown || !back_buffer) return;
  // The screen stays locked for the whole read, so each acquire needs its release; the null checks
  // therefore come first.
  acquire_bitmap(shown);
  blit(shown, back_buffer, 0, 0, 0, 0, 640, 480);
  release_bitmap(shown);
}

void draw_frame_to_screen() {
  BITMAP *shown = platform::screen_bitmap();
  // The function pointer is called unchecked, so party_frame must be installed before the first
  // call.
  BITMAP *frame = media_bitmap(party_frame.is_one_character_game() ? media_frame_one_character : media_frame);
  if (!shown || !frame) return;
  blit(frame, shown, 0, 0, 0, 0, 640, 480);
}
