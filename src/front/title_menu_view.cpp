/*
 * Builds the title menu in back_buffer from back to front: splash or blank ground, plain labels,
 * version line, then the selected entry's lit strip. The screen is updated once, when the picture
 * is complete.
 */
#include "front/title_menu_view.h"

#include <allegro.h>

#include "base/mode_words.h"
#include "front/front_screens_view.h"
#include "ui/frame_state.h"
#include "ui/media_access.h"
#include "ui/media_entries.h"
#include "ui/palette_colours.h"

void draw_title_menu(int selected) {
  if (!back_buffer) return;
  if (BITMAP *bg = media_bitmap(media_splash))
    blit(bg, back_buffer, 0, 0, 0, 0, 640, 480);
  else
    clear_bitmap(back_buffer);
  if (BITMAP *labels = media_bitmap(media_title_labels)) draw_sprite(back_buffer, labels, 214, 122);
  textprintf_right_ex(back_buffer, small_font ? small_font : font, 638, 460, colour_version_line, -1, "Version %s",
                      version_text);
  // Entries are 46 pixels high: for entry 2 the strip at y 92 of the lit picture lands at y 214,
  // right over its plain label.
  if (BITMAP *lit = media_bitmap(media_title_labels_lit))
    masked_blit(lit, back_buffer, 0, 46 * selected, 214, 122 + 46 * selected, 226, 46);
  show_whole_back_buffer();
}
