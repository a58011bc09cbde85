// The battle's message line: one or two lines at the bottom of the panel,
// broken at spaces where a line grows wider than the screen.
#include <allegro.h>

#include <cstring>

#include "base/utilities.h"
#include "battle/battle_view_pictures.h"
#include "ui/frame_state.h"
#include "ui/media_access.h"
#include "ui/media_entries.h"
#include "ui/palette_colours.h"
#include "ui/screen_copies.h"

namespace {

constexpr int line_width = 640;
constexpr int line_start_capacity = 50;
constexpr int area_top = 434, area_rows = 46;  // the lower rows of the panel
constexpr int panel_row_of_area = area_top - panel_top;

FONT *line_font() { return small_font ? small_font : font; }

int width_of(const char *text, int from, int to) {
  copy_substring(text, from, to);
  return text_length(line_font(), text_line_buffer);
}

// The starts of the lines, and the text's end after them. A word wider
// than the screen is broken where it stops fitting, and no more starts are
// kept than the table holds.
int break_lines(const char *text, int starts[line_start_capacity + 1]) {
  const int length = static_cast<int>(std::strlen(text));
  int count = 0;
  int start = 0;
  starts[count++] = 0;
  for (int k = start + 1; k <= length; ++k) {
    if (width_of(text, start, k) <= line_width) continue;
    int next = -1;
    for (int j = k - 1; j > start; --j)
      if (text[j] == ' ') {
        next = j + 1;
        break;
      }
    if (next < 0) next = k - 1 > start ? k - 1 : k;
    if (count == line_start_capacity) break;
    starts[count++] = next;
    start = next;
    k = start;
  }
  starts[count] = length;
  return count;
}

}  // namespace

void show_battle_message_line(const char *text) {
  if (!text) text = "";
  if (!back_buffer) return;
  if (BITMAP *panel = media_bitmap(media_empty_panel))
    blit(panel, back_buffer, 0, panel_row_of_area, 0, area_top, 640, area_rows);
  else
    rectfill(back_buffer, 0, area_top, 639, area_top + area_rows - 1, 0);
  if (*text) {
    int starts[line_start_capacity + 1];
    const int lines = break_lines(text, starts);
    // The panel has room for two lines; a longer text shows its first two.
    const int shown = lines < 2 ? lines : 2;
    const int first_y = shown == 1 ? 458 : 442;
    for (int i = 0; i < shown; ++i) {
      copy_substring(text, starts[i], starts[i + 1]);
      textout_ex(back_buffer, line_font(), text_line_buffer, 4, first_y + 18 * i, colour_text, -1);
    }
  }
  blit_buffer_rect(0, area_top, 640, area_rows);
}
