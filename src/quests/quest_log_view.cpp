/*
 * Composes the quest log in back_buffer and copies it to the screen in one blit when the page
 * ends. A page is one begin call, the entries in order, then one end call, with each entry's
 * returned row passed on as the next one's y. Begin swaps the global font for a small one and end
 * puts the old one back, so the calls must pair up: a second begin would remember the small font
 * instead.
 */
#include "quests/quest_log_view.h"

#include <allegro.h>

#include "platform/device.h"
#include "quests/quests_process.h"
#include "ui/frame_state.h"
#include "ui/media_access.h"
#include "ui/media_entries.h"
#include "ui/palette_colours.h"
#include "ui/screen_copies.h"
#include "ui/text_drawing.h"

namespace {

constexpr auto &remembered_font = quests_process.remembered_font;

}  // namespace

int quest_log_can_show() { return back_buffer != nullptr; }

void begin_quest_log_page() {
  draw_backdrop(3);
  textout_ex(back_buffer, font, "Current Quests", 8, 8, colour_heading, -1);
  // Saved before the next line replaces it; the heading above is still drawn in the caller's font.
  remembered_font = font;
  font = media_font(media_small_font);
}

int draw_quest_entry(QuestLayout layout, const char *title, const char *text, int y) {
  switch (layout) {
    case ESCORT:
      textout_ex(back_buffer, font, title, 2, 42, colour_heading, -1);
      // The incoming y is ignored: the next entry starts at 60 wherever the page had got to.
      y = 60;
      break;
    case TITLE_ONLY:
      textout_ex(back_buffer, font, title, 2, y, colour_heading, -1);
      y += 18;
      break;
    case PLAIN_TITLE:
      textout_ex(back_buffer, font, title, 2, y, colour_heading, -1);
      y = draw_text_wrapped(text, colour_text, 1, 2, y + 18, text_mode_back_buffer) + 36;
      break;
    case WITH_TEXT:
      draw_text_wrapped(title, colour_heading, 1, 2, y, text_mode_back_buffer);
      y = draw_text_wrapped(text, colour_text, 1, 2, y + 18, text_mode_back_buffer) + 36;
      break;
    case FIXED_HEIGHT:
      draw_text_wrapped(title, colour_heading, 1, 2, y, text_mode_back_buffer);
      draw_text_wrapped(text, colour_text, 1, 2, y + 18, text_mode_back_buffer);
      // Unlike WITH_TEXT, the step ignores how far the text wraps: from y 100 the text starts at
      // 118 and the next entry at 154.
      y += 54;
      break;
    case LAST_ENTRY:
      draw_text_wrapped(title, colour_heading, 1, 2, y, text_mode_back_buffer);
      draw_text_wrapped(text, colour_text, 1, 2, y + 18, text_mode_back_buffer);
      break;
  }
  return y;
}

void end_quest_log_page() {
  textout_ex(back_buffer, font, "Press any key to continue", 2, 462, colour_text, -1);
  // Without a screen bitmap only the copy is skipped; the font below is still restored.
  if (BITMAP *s = platform::screen_bitmap()) blit(back_buffer, s, 0, 0, 0, 0, 640, 480);
  font = remembered_font;
}
