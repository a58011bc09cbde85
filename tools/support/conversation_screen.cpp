/*
 * Recognises a waiting conversation from its pixels, as the answer count and selection alone do
 * not prove that the list is drawn.
 */
#include "support/conversation_screen.h"

#include <allegro.h>

#include "platform/device.h"
#include "talk/conversation.h"
#include "ui/palette_colours.h"

namespace tool_support {

bool conversation_on_screen() {
  BITMAP *shown = platform::screen_bitmap();
  const int sel = conversation_selected_answer;
  if (!shown || conversation_answer_count <= 0 || sel < 0 || sel >= conversation_answer_count) return false;
  constexpr int answer_top = 372, row_height = 16;
  if (getpixel(shown, 639, answer_top + row_height * sel + 1) != colour_highlight_bar) return false;
  // A second row in the bar's colour means something else fills that edge; a single answer has no
  // row to compare.
  const int other = sel == 0 ? 1 : 0;
  return other >= conversation_answer_count ||
         getpixel(shown, 639, answer_top + row_height * other + 1) != colour_highlight_bar;
}

}  // namespace tool_support
