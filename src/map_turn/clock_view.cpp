/*
 * Repaints the clock's corner of the message panel: the frame picture goes back first to wipe the
 * old digits, the time is written over it without a background, and then just that rectangle is
 * presented.
 */
#include "map_turn/clock_view.h"

#include <allegro.h>

#include <cstdio>

#include "map_turn/game_clock.h"
#include "platform/device.h"
#include "ui/frame_state.h"
#include "ui/media_access.h"
#include "ui/media_entries.h"
#include "ui/palette_colours.h"

void show_clock() {
  if (!message_panel_bitmap) return;
  BITMAP *frame = media_bitmap(media_frame);
  if (frame) blit(frame, message_panel_bitmap, 506, 231, 506, 231, 140, 19);
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d ", game_clock.hour, game_clock.minute, game_clock.second);
  textout_ex(message_panel_bitmap, media_font(media_small_font), text, 508, 233, colour_text, -1);
  platform::present_changed(message_panel_bitmap, 506, 231, 506, 231, 140, 19, 140, 19);
}
