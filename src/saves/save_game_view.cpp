/*
 * Makes the small picture kept with a save and the waiting screen of a load, both by way of the
 * shared back buffer. The thumbnail is a 128 x 128 square of a fresh screen grab, shrunk to half
 * size.
 */
#include "saves/save_game_view.h"

#include <allegro.h>

#include "platform/device.h"
#include "ui/frame_state.h"
#include "ui/media_access.h"
#include "ui/media_entries.h"
#include "ui/palette_colours.h"
#include "ui/screen_copies.h"

namespace {


}  // namespace

ThumbnailWritten write_thumbnail_picture(const char *path, int blank) {
  BITMAP *thumb = create_bitmap(64, 64);
  if (!thumb) return thumbnail_without_picture;
  clear_to_color(thumb, colour_black);
  if (back_buffer) {
    grab_screen();
    stretch_blit(back_buffer, thumb, 122, 122, 128, 128, 0, 0, 64, 64);
  }
  if (blank) clear_to_color(thumb, colour_black);
  RGB *palette = media ? media_palette(media_menu_palette) : nullptr;
  PALETTE shown;
  // Filled only when the menu palette is not loaded: the colours now on screen are then written
  // instead.
  if (!palette) {
    platform::current_palette(shown);
    palette = shown;
  }
  int r = save_pcx(path, thumb, palette);
  destroy_bitmap(thumb);
  return r == 0 ? thumbnail_written : thumbnail_not_written;
}

void show_loading_screen() {
  if (!back_buffer) return;
  draw_backdrop(0);
  textout_ex(back_buffer, font, "Please wait while loading...", 1, 1, colour_text, -1);
  BITMAP *s = platform::screen_bitmap();
  if (s) blit(back_buffer, s, 0, 0, 0, 0, back_buffer->w, back_buffer->h);
}
