/*
 * Draws the bar straight onto the screen bitmap, without going through the back buffer.
 */
#include "map_turn/progress_bar_view.h"

#include <allegro.h>

#include "base/context_modes.h"
#include "base/mode_words.h"
#include "platform/device.h"
#include "ui/palette_colours.h"

void draw_progress_bar(int step) {
  if (new_game_setup != 0 || context_mode == context_quiet_level_change) return;
  BITMAP *s = platform::screen_bitmap();
  if (!s) return;
  acquire_bitmap(s);
  rectfill(s, 210, 170, 430, 190, colour_progress_frame);
  rect(s, 210, 170, 430, 190, colour_progress_outline);
  // Step 50 puts the right edge at 211 + 217 = 428, just inside the outline at 430.
  rectfill(s, 211, 171, 211 + (434 * step) / 100, 189, colour_progress_fill);
  release_bitmap(s);
}
