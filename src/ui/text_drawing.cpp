// Word wrapping in the fixed modes, and fit_text.
#include "ui/text_drawing.h"

#include <allegro.h>

#include <cstring>

#include "base/utilities.h"
#include "platform/device.h"
#include "ui/frame_state.h"
#include "ui/help_viewer.h"
#include "ui/media_access.h"
#include "ui/media_entries.h"
#include "ui/palette_colours.h"
#include "ui/party_frame.h"

namespace {

// The message window is presented in strips of this many rows, so that a
// line of text that changed goes to the screen without the rest.
constexpr int message_line_pixels = 16;

enum class Target { none, message_window, back_buffer, help_page, screen, clean_view };

struct TextMode {
  int font_entry;
  int width;
  int line_height;
  Target target;
  int centre_x;  // -1: lines start at the caller's x
};

TextMode mode_of(int mode) {
  switch (mode) {
    case 0: return {media_small_font, 618, 16, Target::message_window, -1};
    case 1: return {media_small_font, 618, 16, Target::back_buffer, -1};
    case 2: return {media_small_font, 390, 16, Target::help_page, -1};
    case 3: return {media_small_font, 256, 16, Target::back_buffer, -1};
    case 4: return {media_small_font, 618, 16, Target::back_buffer, -1};
    case 6: return {media_small_font, 228, 18, Target::screen, 323};
    case 7: return {media_small_font, 228, 18, Target::none, 323};
    case 8: return {media_small_font, 618, 30, Target::clean_view, 320};
    case 25: return {media_small_font, 356, 16, Target::back_buffer, -1};
    case 26: return {media_small_font, 360, 16, Target::back_buffer, -1};
    case 27: return {media_conversation_font, 620, 18, Target::back_buffer, 323};
    default: return {media_small_font, 618, 16, Target::none, -1};
  }
}

int measure(FONT *f, const char *local, int from, int to) {
  copy_substring(local, from, to);
  return text_length(f, text_line_buffer);
}

// The layout on the local copy; '|' breaks become blanks in it.
int lay_out(char *local, const TextMode &m, FONT *f, int starts[wrapped_line_limit + 1]) {
  int count = 1;
  starts[0] = 0;
  int line_start = 0;
  int p = 0;
  while (local[p] != '\0') {
    ++p;
    int next = -1;
    bool forced = false;
    if (measure(f, local, line_start, p) > m.width) {
      int q = p - 1;
      while (q >= line_start && local[q] != ' ') --q;
      if (q >= line_start) {
        next = q + 1;
      } else {
        // A word wider than the line has no blank to break at: break it
        // before the character that made it too wide (one glyph at least).
        next = (p - 1 > line_start) ? p - 1 : p;
      }
    } else if (local[p] == '|') {
      local[p] = ' ';
      next = p + 1;
      forced = true;
    }
    if (next < 0) continue;
    if (count == wrapped_line_limit) {
      // The table is full: the last line ends here and the rest is dropped.
      local[next] = '\0';
      break;
    }
    starts[count++] = next;
    line_start = next;
    // After a '|' the scan goes on from the '|' itself, so a second '|'
    // right behind it is seen as a break too.
    if (!forced) p = next;
  }
  starts[count] = static_cast<int>(std::strlen(local));
  return count;
}

BITMAP *target_bitmap(Target t) {
  switch (t) {
    case Target::message_window: return message_panel_bitmap;
    case Target::back_buffer: return back_buffer;
    case Target::help_page: return help_page_bitmap;
    case Target::screen: return platform::screen_bitmap();
    case Target::clean_view: return clean_view_bitmap;
    default: return nullptr;
  }
}

}  // namespace

int layout_wrapped_text(const char *text, int mode, int starts[wrapped_line_limit + 1]) {
  char local[wrapped_text_capacity];
  copy_text(local, text ? text : "");
  TextMode m = mode_of(mode);
  return lay_out(local, m, media_font(m.font_entry), starts);
}

int draw_text_wrapped(const char *text, int colour, int keep_background, int x, int y, int mode) {
  char local[wrapped_text_capacity];
  copy_text(local, text ? text : "");
  FONT *kept = font;
  TextMode m = mode_of(mode);
  font = media_font(m.font_entry);

  int starts[wrapped_line_limit + 1];
  int count = lay_out(local, m, font, starts);

  BITMAP *target = target_bitmap(m.target);
  if (m.target == Target::message_window && target && !keep_background) {
    BITMAP *frame = media_bitmap(party_frame.is_one_character_game() ? media_frame_one_character : media_frame);
    if (frame)
      blit(frame, target, 10, 362, 10, 362, 624, 108);
    else
      rectfill(target, 10, 362, 633, 469, colour_black);
  }
  if (target) {
    for (int i = 0; i < count; ++i) {
      copy_substring(local, starts[i], starts[i + 1]);
      int line_y = y + i * m.line_height;
      if (m.centre_x >= 0)
        textout_centre_ex(target, font, text_line_buffer, m.centre_x, line_y, colour, -1);
      else
        textout_ex(target, font, text_line_buffer, x, line_y, colour, -1);
    }
  }
  if (m.target == Target::message_window && target)
    platform::present_changed(target, 10, 362, 10, 362, 624, 108, 624, message_line_pixels);

  font = kept;
  return y + (count - 1) * m.line_height;
}

void fit_text(const char *text, int max_width) {
  if (!text) text = "";
  if (text_length(font, text) < max_width) {
    copy_text(text_line_buffer, text);
    return;
  }
  char local[100];
  copy_text(local, text);
  int len = static_cast<int>(std::strlen(local));
  char prefix[100];
  for (int n = 0; n < len; ++n) {
    std::memcpy(prefix, local, n);
    prefix[n] = '\0';
    if (text_length(font, prefix) > max_width) {
      local[n] = '\0';
      for (int k = n - 3 < 0 ? 0 : n - 3; k < n; ++k) local[k] = '.';
      break;
    }
  }
  copy_text(text_line_buffer, local);
}

int text_width(const char *text) { return text_length(font, text); }
