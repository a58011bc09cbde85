/*
 * Composes each picture of the destination screen in back_buffer and then copies it whole to the
 * visible screen. The caller asks travel_screen_can_show first, because the drawing functions use
 * back_buffer unchecked, and sets the palette before the first picture.
 */
#include "travel/travel_screen_view.h"

#include <allegro.h>

#include <cstdio>

#include "levels/level_state.h"
#include "platform/device.h"
#include "travel/travel.h"
#include "ui/frame_state.h"
#include "ui/media_access.h"
#include "ui/media_entries.h"
#include "ui/palette_colours.h"

namespace {

constexpr int text_x = 195;

void show_back_buffer() {
  if (BITMAP *shown = platform::screen_bitmap()) blit(back_buffer, shown, 0, 0, 0, 0, 640, 480);
}

void draw_map_picture() {
  if (BITMAP *map = media_bitmap(media_travel_map))
    blit(map, back_buffer, 0, 0, 0, 0, map->w, map->h);
  else
    clear_bitmap(back_buffer);
}

}  // namespace

int travel_screen_can_show() { return back_buffer != nullptr; }

void enter_travel_palette(int entry) {
  // Blanked before the palette changes, so the old picture is not seen in the new colours.
  if (BITMAP *shown = platform::screen_bitmap()) clear_bitmap(shown);
  if (RGB *palette = media_palette(entry)) platform::set_palette_now(palette);
  platform::wait_retrace();
}

void show_travel_map() {
  draw_map_picture();
  show_back_buffer();
}

void draw_destination_screen(int selection) {
  // Starting again from the map removes the frame drawn for the previous selection.
  draw_map_picture();
  const Port &port = ports[selection];
  rect(back_buffer, port.frame[0], port.frame[1], port.frame[2], port.frame[3], colour_destination_frame);
  FONT *f = media_font(media_small_font);
  textout_ex(back_buffer, f, port.target_text, text_x, 399, colour_heading, -1);
  char line[48];
  // From Dukhada, Buglurji shows a cost of 800; the party's own port shows no fare, and ENTER does
  // not choose it.
  if (port.level == current_level)
    std::snprintf(line, sizeof line, "(current location)");
  else
    std::snprintf(line, sizeof line, "Travel cost: %d", travel_fare(port.level));
  textout_ex(back_buffer, f, line, text_x, 415, colour_heading, -1);
  textout_ex(back_buffer, f, "Arrow keys: choose destination", text_x, 447, colour_heading, -1);
  textout_ex(back_buffer, f, "ENTER: travel, ESC: cancel", text_x, 463, colour_heading, -1);
  show_back_buffer();
}
