// Drawing the letter page and the artificer's question screen.
#include <allegro.h>

#include "inventory/item_pages.h"
#include "platform/device.h"
#include "ui/frame_state.h"
#include "ui/palette_colours.h"
#include "ui/screen_copies.h"
#include "ui/text_drawing.h"

namespace {
// In cells of 32 pixels this is column 43, row 15, counted from 0.
constexpr int artificer_portrait_x = 1376;
constexpr int artificer_portrait_y = 480;
}  // namespace

// Composes the page off screen and copies it in one go; waiting for the key is left to the caller.
void draw_letter_page(const char *letter) {
  if (!back_buffer) return;
  draw_backdrop(0);
  textout_ex(back_buffer, font, "The letter reads as follows:", 2, 2, colour_heading, -1);
  draw_text_wrapped(letter, colour_text, 1, 2, 36, text_mode_back_buffer);
  textout_ex(back_buffer, font, "Press any key to continue", 2, 458, colour_text, -1);
  if (BITMAP *shown = platform::screen_bitmap()) blit(back_buffer, shown, 0, 0, 0, 0, 640, 480);
}

void draw_artificer_question(const char *question) {
  if (!back_buffer) return;
  draw_backdrop(0);
  // Without the sheet the portrait is left out but the text still appears. The masked copy lets
  // the backdrop show through around the figure.
  if (graphics_sheet)
    masked_blit(graphics_sheet, back_buffer, artificer_portrait_x, artificer_portrait_y, 0, 0, 32, 32);
  textout_ex(back_buffer, font, "Greg the artificer", 40, 8, colour_heading, -1);
  textout_ex(back_buffer, font, question, 2, 42, colour_text, -1);
}
