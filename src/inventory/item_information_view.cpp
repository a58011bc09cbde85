// Drawing the item information window into its panel of the inventory screen.
#include <allegro.h>

#include "inventory/item_information.h"
#include "platform/device.h"
#include "ui/frame_state.h"
#include "ui/media_access.h"
#include "ui/media_entries.h"
#include "ui/palette_colours.h"
#include "ui/text_drawing.h"

namespace {
}  // namespace

// With redraw other than 1 the lines are drawn over whatever back_buffer holds, and showing them
// is left to the caller.
void describe_item(const Item &item, int redraw, int list_row) {
  if (!back_buffer) return;
  BITMAP *background = media_bitmap(media_inventory_background);
  if (redraw == 1) {
    // blit takes a width and height, while rectfill takes the inclusive far corner, hence the
    // minus 1: 382 + 258 - 1 = 639.
    if (background)
      blit(background, back_buffer, info_panel_x, info_panel_y, info_panel_x, info_panel_y, info_panel_width,
           info_panel_height);
    else
      rectfill(back_buffer, info_panel_x, info_panel_y, info_panel_x + info_panel_width - 1,
               info_panel_y + info_panel_height - 1, colour_black);
  }
  // Allegro's current font is global, so it is put back after the loop for whatever is drawn next.
  FONT *kept = font;
  font = media_font(media_small_font);
  for (const InfoLine &line : item_information(item, list_row)) {
    if (line.wrapped)
      draw_text_wrapped(line.text.c_str(), line.colour, 1, info_text_x, line.y, text_mode_item_info);
    else
      textout_ex(back_buffer, font, line.text.c_str(), info_text_x, line.y, line.colour, -1);
  }
  font = kept;
  // Only the panel's rectangle is copied, and only if there is a screen to copy to.
  if (redraw == 1)
    if (BITMAP *shown = platform::screen_bitmap())
      blit(back_buffer, shown, info_panel_x, info_panel_y, info_panel_x, info_panel_y, info_panel_width,
           info_panel_height);
}
