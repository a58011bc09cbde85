/*
 * Draws the parts of a talk page into back_buffer; show_answer_area then copies the answer rows to
 * the screen. begin_conversation_screen keeps a picture of the bare backdrop, draw_answer restores
 * single rows from it, and end_conversation_screen frees it. The picture and the font to give back
 * are held in talk_process.
 */
#include "talk/conversation_view.h"

#include <allegro.h>

#include "base/utilities.h"
#include "talk/conversation.h"
#include "talk/talk_process.h"
#include "ui/frame_state.h"
#include "ui/media_access.h"
#include "ui/media_entries.h"
#include "ui/palette_colours.h"
#include "ui/screen_copies.h"
#include "ui/text_drawing.h"

namespace {

constexpr int answer_top = 372;
constexpr int answer_row_height = 16;

constexpr auto &kept_backdrop = talk_process.kept_backdrop;
constexpr auto &font_before_text = talk_process.font_before_text;

}  // namespace

void begin_conversation_screen() {
  // Pair each begin with an end: a picture still held here would be overwritten and never freed.
  kept_backdrop = create_bitmap(640, 480);
  draw_backdrop(3);
  if (kept_backdrop && back_buffer) blit(back_buffer, kept_backdrop, 0, 0, 0, 0, 640, 480);
}

void end_conversation_screen() {
  if (kept_backdrop) destroy_bitmap(kept_backdrop);
  kept_backdrop = nullptr;
}

void draw_answer(int row, int highlighted, int from_kept) {
  if (!back_buffer || row < 0 || row >= conversation_answer_slots) return;
  int y = answer_top + answer_row_height * row;
  // Text is drawn with a transparent background (-1), so the old bar and letters must be covered
  // first. Row 2 restores y 404 to 419.
  if (from_kept && kept_backdrop) blit(kept_backdrop, back_buffer, 0, y, 0, y, 640, answer_row_height);
  if (highlighted) rectfill(back_buffer, 0, y, 640, y + 15, colour_highlight_bar);
  textout_ex(back_buffer, media_font(media_small_font), conversation_answers[row], 2, y,
             highlighted ? colour_highlighted_text : colour_text, -1);
}

void show_answer_area() { blit_buffer_rect(0, answer_top, 640, 480 - answer_top); }

void draw_portrait_and_name(int portrait_x, int portrait_y, const char *speaker) {
  if (!back_buffer) return;
  if (graphics_sheet)
    masked_blit(graphics_sheet, back_buffer, sheet_pixel_of_half(portrait_x), sheet_pixel_of_half(portrait_y), 0, 0,
                32, 32);
  textout_ex(back_buffer, font, speaker, 40, 8, colour_heading, -1);
}

void use_conversation_font() {
  // There is one place for the old font, so a second call before the restore would lose it.
  font_before_text = font;
  font = media_font(media_conversation_font);
}

void restore_font_after_conversation_text() { font = font_before_text; }

int draw_conversation_text(const char *text, int y, int underscores_as_blanks) {
  char shown[conversation_text_size];
  // Underscores are replaced in a copy, which leaves the caller's text as it was.
  copy_text(shown, text);
  if (underscores_as_blanks)
    for (char *p = shown; *p; ++p)
      if (*p == '_') *p = ' ';
  if (!back_buffer) return y + 18;
  return draw_text_wrapped(shown, colour_text, 1, 323, y, text_mode_conversation) + 18;
}

void draw_centred_conversation_line(const char *line, int y) {
  if (back_buffer) textout_centre_ex(back_buffer, font, line, 320, y, colour_text, -1);
}
