// The message window and the framed message box (the buffer they show is
// defined with the toolkit's state, ui_state.cpp).
#include "ui/message_window.h"

#include <allegro.h>

#include <cstdio>
#include <cstring>

#include "base/battle_switches.h"
#include "platform/device.h"
#include "ui/battle_message_line.h"
#include "ui/frame_state.h"
#include "ui/keys.h"
#include "ui/palette_colours.h"
#include "ui/text_drawing.h"

int add_message(const char *text) {
  if (!text) text = "";
  // The buffer never grows past its end: what does not fit is cut.
  size_t used = std::strlen(message_buffer);
  // The subtraction is unsigned, so it relies on the buffer already holding a terminated text
  // within its size. One byte is kept back for the terminator.
  size_t room = message_buffer_size - 1 - used;
  size_t len = std::strlen(text);
  if (len > room) len = room;
  std::memcpy(message_buffer + used, text, len);
  used += len;
  // The blank parts this message from the next. When the text has filled the buffer it is left
  // out, so the terminator still lands on the last byte.
  if (used < message_buffer_size - 1) message_buffer[used++] = ' ';
  message_buffer[used] = '\0';
  return 0;
}

// An empty buffer skips the hook but is still drawn, which repaints the window's background over
// the old text. The emptying comes last because the hook and the drawing both read the buffer.
void show_messages() {
  if (shown_text_hook && message_buffer[0]) shown_text_hook(message_buffer);
  draw_text_wrapped(message_buffer, colour_text, 0, 14, 373, text_mode_message_window);
  message_buffer[0] = '\0';
}

void say(const char *text) {
  if (battle_flag == 0) {
    add_message(text);
    return;
  }
  // In a battle the message stands alone on the battle's line over an empty
  // panel, long enough to be read.
  int kept_panel = battle_panel_mode;
  battle_panel_mode = panel_empty;
  battle_message_line.draw_battle_screen();
  battle_message_line.show_battle_message(text ? text : "");
  battle_message_line.pause_message();
  battle_message_line.show_battle_message("");
  battle_panel_mode = kept_panel;
  battle_message_line.draw_battle_screen();
}

int message_box(const char *text, int) {
  if (shown_text_hook) shown_text_hook(text);
  // The measuring mode has no target, so nothing is drawn, but it wraps at the same 228 pixels as
  // the drawing mode. One line returns 169, giving (169 + 18 - 160) / 18 = 1 row; two lines return
  // 187 and give 2.
  int last = draw_text_wrapped(text, colour_text, 1, 320, 169, text_mode_box_measure);
  int rows = (last + 18 - 160) / 18;
  BITMAP *shown = platform::screen_bitmap();
  if (shown && graphics_sheet) {
    // Stacked from the top: a 4-pixel edge at y 160, the 18-pixel rows from 164, then a 6-pixel
    // edge. With two rows that last edge starts at 200.
    blit(graphics_sheet, shown, 2192, 568, 200, 160, 240, 4);
    for (int k = 0; k < rows; ++k) blit(graphics_sheet, shown, 2192, 576, 200, 164 + 18 * k, 240, 18);
    blit(graphics_sheet, shown, 2192, 592, 200, 164 + 18 * rows, 240, 6);
  }
  return draw_text_wrapped(text, colour_text, 0, 320, 166, text_mode_box);
}

void file_trouble_text(const char *file_name, char *text, int size) {
  std::snprintf(text, size,
                "Tamvorisk encountered trouble while reading %s. Perhaps the file is missing or "
                "corrupted. Please reinstall Tamvorisk.",
                file_name);
}

void tell_file_trouble(const char *file_name) {
  char text[240];
  file_trouble_text(file_name, text, sizeof text);
  // strncat writes its terminator beyond the count, hence the extra 1 taken off the space left.
  std::strncat(text, " (space)", sizeof text - std::strlen(text) - 1);
  message_box(text);
  wait_key(1);
}

void write_trouble_text(const char *file_name, int error, char *text, int size) {
  char reason[120] = "";
  if (error != 0) std::snprintf(reason, sizeof reason, " (%s)", std::strerror(error));
  std::snprintf(text, size, "Tamvorisk could not write %s%s. Perhaps the disk is full or write-protected.",
                file_name, reason);
}

void tell_write_trouble(const char *file_name, int error) {
  char text[300];
  write_trouble_text(file_name, error, text, sizeof text);
  std::strncat(text, " Please make room and try again. (space)", sizeof text - std::strlen(text) - 1);
  message_box(text);
  wait_key(1);
}
