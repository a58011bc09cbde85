/*
 * Measures a text, has message_box draw it on a cleared screen, and compares the pixels with a
 * kept picture.
 */
#include "support/message_box_check.h"

#include "platform/device.h"
#include "ui/message_window.h"
#include "ui/text_drawing.h"

namespace test {

bool shows_message_box(BITMAP *kept, const char *text) {
  BITMAP *scr = platform::screen_bitmap();
  if (!kept || !scr) return false;
  clear_bitmap(scr);
  int last = draw_text_wrapped(text, 129, 1, 320, 169, text_mode_box_measure);
  // If last is 196, rows is 3 and y runs from 160 to 223.
  int rows = (last + 18 - 160) / 18;
  message_box(text);
  for (int y = 160; y < 170 + 18 * rows; y++)
    for (int x = 200; x < 440; x++)
      if (getpixel(kept, x, y) != getpixel(scr, x, y)) return false;
  return true;
}

}  // namespace test
