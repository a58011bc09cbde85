/*
 * Copies the finished back_buffer to the screen, clears the screen and changes palettes for the
 * menu and the endings. A missing screen bitmap or palette makes the step that needs it do
 * nothing.
 */
#include "front/front_screens_view.h"

#include <allegro.h>

#include "platform/device.h"
#include "ui/frame_state.h"
#include "ui/media_access.h"
#include "ui/screen_copies.h"

void show_whole_back_buffer() {
  if (BITMAP *shown = platform::screen_bitmap()) blit(back_buffer, shown, 0, 0, 0, 0, 640, 480);
}

void clear_shown_screen() {
  if (BITMAP *shown = platform::screen_bitmap()) clear_bitmap(shown);
}

void use_media_palette(int entry) {
  if (RGB *palette = media_palette(entry)) platform::set_palette_now(palette);
}

void wait_for_retrace() { platform::wait_retrace(); }

void show_menu_backdrop() {
  draw_backdrop(0);
  show_whole_back_buffer();
}
