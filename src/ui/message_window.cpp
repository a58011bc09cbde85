// The message window and the framed message box (the buffer they show is
// defined with the toolkit's state, ui_state.cpp).
#include "ui/message_window.h"

#include <allegro.h>

#include <cstring>

#include "platform/device.h"
#include "ui/frame_state.h"
#include "ui/text_drawing.h"

int add_message(const char *text) {
  if (!text) text = "";
  // The buffer never grows past its end: what does not fit is cut.
  size_t used = std::strlen(message_buffer);
  size_t room = message_buffer_size - 1 - used;
  size_t len = std::strlen(text);
  if (len > room) len = room;
  std::memcpy(message_buffer + used, text, len);
  used += len;
  if (used < message_buffer_size - 1) message_buffer[used++] = ' ';
  message_buffer[used] = '\0';
  return 0;
}

void show_messages() {
  draw_text_wrapped(message_buffer, 129, 0, 14, 373, text_mode_message_window);
  message_buffer[0] = '\0';
}

void say(const char *text) {
  // The battle shows its messages on its own line (show_battle_message,
  // pause_message, draw_battle_screen with battle_panel_mode 99); until the
  // battle is built every message is collected here.
  add_message(text);
}

int message_box(const char *text, int) {
  int last = draw_text_wrapped(text, 129, 1, 320, 169, text_mode_box_measure);
  int rows = (last + 18 - 160) / 18;
  BITMAP *shown = platform::screen_bitmap();
  if (shown && graphics_sheet) {
    blit(graphics_sheet, shown, 2192, 568, 200, 160, 240, 4);
    for (int k = 0; k < rows; ++k) blit(graphics_sheet, shown, 2192, 576, 200, 164 + 18 * k, 240, 18);
    blit(graphics_sheet, shown, 2192, 592, 200, 164 + 18 * rows, 240, 6);
  }
  return draw_text_wrapped(text, 129, 0, 320, 166, text_mode_box);
}
