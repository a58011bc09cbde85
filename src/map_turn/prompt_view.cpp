/*
 * Composes the prompt in the back buffer, then copies the whole 640 by 480 picture to the screen
 * bitmap.
 */
#include "map_turn/prompt_view.h"

#include <allegro.h>

#include "platform/device.h"
#include "ui/frame_state.h"
#include "ui/screen_copies.h"

void show_prompt_screen(const char *text, int colour, int x, int y) {
  if (!back_buffer) return;
  draw_backdrop(0);
  textout_ex(back_buffer, font, text, x, y, colour, -1);
  if (BITMAP *shown = platform::screen_bitmap()) blit(back_buffer, shown, 0, 0, 0, 0, 640, 480);
}
