// The list chooser: a highlight bar over a list of texts, with the race and
// class panels of party creation.
#include "ui/list_chooser.h"

#include <allegro.h>

#include <cstring>

#include "base/utilities.h"
#include "platform/device.h"
#include "ui/frame_state.h"
#include "ui/list_chooser_panels.h"
#include "ui/media_access.h"
#include "ui/media_entries.h"
#include "ui/palette_colours.h"
#include "ui/text_drawing.h"

namespace {

// Bytes per entry including the closing NUL, so an entry has room for 239 characters.
constexpr int entry_capacity = 240;

// Only the first count rows hold text; the others stay uninitialised, so no index may reach count.
struct ChooserList {
  char entries[chooser_max_entries][entry_capacity];
  int count;
  int bar_right;
};

// Cuts at each "|", so text after the last one is dropped: "Elf|Orc|x" gives two entries. Each
// piece passes through text_line_buffer, whose earlier content is lost.
void split_entries(const char *list_text, ChooserList &list, FONT *f) {
  list.count = 0;
  list.bar_right = 2;
  int start = 0;
  for (int p = 0; list_text[p] != '\0'; ++p) {
    if (list_text[p] != '|') continue;
    // A list longer than the table keeps its first entries.
    if (list.count == chooser_max_entries) break;
    copy_substring(list_text, start, p);
    copy_text(list.entries[list.count], text_line_buffer);
    int w = text_length(f, list.entries[list.count]);
    if (w > list.bar_right) list.bar_right = w + 3;
    ++list.count;
    start = p + 1;
  }
}

// race indexes race_panels directly, so it must be below race_panel_count. The description starts
// 36 pixels below the position returned for the limitations, and so moves down when those wrap.
void draw_race_panel(int race, FONT *f) {
  const RacePanel &r = race_panels[race];
  textout_ex(back_buffer, f, r.name, 280, 50, colour_text, -1);
  for (int i = 0; i < 8; ++i) {
    textout_ex(back_buffer, f, race_panel_labels[i], 280, 68 + 18 * i, colour_text, -1);
    textout_ex(back_buffer, f, r.modifiers[i], 400, 68 + 18 * i, colour_text, -1);
  }
  int last = draw_text_wrapped(r.limitations, colour_text, 1, 280, 230, text_mode_chooser_panel);
  draw_text_wrapped(r.description, colour_text, 1, 280, last + 36, text_mode_chooser_panel);
  if (BITMAP *pictures = media_bitmap(media_race_pictures))
    masked_blit(pictures, back_buffer, r.picture_x, 0, 494, 84, 64, 64);
}

// Finds the panel by exact name, so the order of the class list is free; an entry without a match
// draws no panel.
void draw_class_panel(const char *entry, FONT *f) {
  for (const ClassPanel &c : class_panels) {
    if (std::strcmp(c.name, entry) != 0) continue;
    textout_ex(back_buffer, f, c.name, 280, 50, colour_text, -1);
    if (BITMAP *pictures = media_bitmap(media_class_pictures))
      masked_blit(pictures, back_buffer, c.picture_x, 0, 280, 86, 64, 64);
    draw_text_wrapped(c.description, colour_text, 1, 280, 158, text_mode_chooser_panel);
    return;
  }
}

// Starts from the saved picture each time, which removes the previous bar and panel.
void draw_chooser(const ChooserList &list, int x, int y, int highlighted, int panel, FONT *f) {
  blit(clean_view_bitmap, back_buffer, 0, 0, 0, 0, 640, 480);
  for (int i = 0; i < list.count; ++i) textout_ex(back_buffer, f, list.entries[i], x, y + 16 * i, colour_text, -1);
  int bar_y = y + 16 * highlighted;
  rectfill(back_buffer, x, bar_y, list.bar_right, bar_y + 15, colour_highlight_bar);
  // The bar has covered this entry, so its text is drawn again on top. With y 100 and entry 2 the
  // bar spans 132 to 147.
  textout_ex(back_buffer, f, list.entries[highlighted], x, bar_y, colour_highlighted_text, -1);
  if (panel == 1) draw_race_panel(highlighted, f);
  if (panel == 2) draw_class_panel(list.entries[highlighted], f);
  if (BITMAP *shown = platform::screen_bitmap()) blit(back_buffer, shown, 0, 0, 0, 0, 640, 480);
}

}  // namespace

int choose_from_list(const char *list_text, int x, int y, int kind) {
  if (!list_text) list_text = "";
  if (!back_buffer || !clean_view_bitmap) return -1;
  // Must come before any drawing: every redraw starts from this copy.
  blit(back_buffer, clean_view_bitmap, 0, 0, 0, 0, 640, 480);

  FONT *f = media_font(media_small_font);
  ChooserList list;
  split_entries(list_text, list, f);
  // Without an entry, highlighted 0 would point at unset text.
  if (list.count == 0) return -1;

  int panel = 0;
  // The kind decides before the text is compared; race panels need exactly race_list_text, since
  // positions serve as race indexes.
  if (kind == chooser_class_list_kind) panel = 2;
  else if (std::strcmp(list_text, race_list_text) == 0) panel = 1;

  int highlighted = 0;
  draw_chooser(list, x, y, highlighted, panel, f);
  for (;;) {
    while (!platform::key_waiting()) platform::rest_between_key_polls();
    // The key just typed counts as held even if it is already released.
    int typed = (platform::read_key() >> 8) & 0xff;
    auto held = [typed](int scancode) { return typed == scancode || platform::key_held(scancode); };

    // -2 means undecided, as -1 and the positions from 0 are real results.
    int result = -2;
    bool moved = false;
    if (held(KEY_ESC)) result = -1;
    if (held(KEY_UP) || held(KEY_8_PAD)) {
      // Wraps around: with nine entries, up from 0 goes to 8.
      highlighted = highlighted == 0 ? list.count - 1 : highlighted - 1;
      moved = true;
    }
    if (held(KEY_DOWN) || held(KEY_2_PAD)) {
      highlighted = highlighted == list.count - 1 ? 0 : highlighted + 1;
      moved = true;
    }
    // Tested last, so it takes the entry a move in this same pass reached, and it prevails over
    // ESC.
    if (held(KEY_ENTER) || held(KEY_SPACE)) {
      result = highlighted;
      copy_text(text_line_buffer, list.entries[highlighted]);
    }
    // Drops queued repeats, so the bar does not run on after the key is released.
    platform::clear_key_queue();
    if (result != -2) return result;
    if (moved) draw_chooser(list, x, y, highlighted, panel, f);
  }
}
