// The help viewer over help.tam.
#include "ui/help_viewer.h"

#include <allegro.h>

#include <cstdio>
#include <cstring>

#include "base/config.h"
#include "base/utilities.h"
#include "platform/device.h"
#include "ui/frame_state.h"
#include "ui/keys.h"
#include "ui/media_access.h"
#include "ui/media_check.h"
#include "ui/media_entries.h"
#include "ui/message_window.h"
#include "ui/palette_colours.h"
#include "ui/screen_copies.h"
#include "ui/text_drawing.h"

namespace {

constexpr const char *help_file_name = "help.tam";
// The picture a picture paragraph shows when it names none.
constexpr const char *default_help_picture = "helppic.pcx";

// The rows of the current page that hold its paragraphs, and the rows of it
// the screen shows at once (from y 4 to the bottom edge).
constexpr auto &help_page_rows = ui_process.help_page_rows;
constexpr int help_window_rows = 480 - 4;

// The scroll that shows the page's last row at the bottom of the screen.
int help_scroll_limit() {
  int limit = help_page_rows - help_window_rows;
  return limit > 0 ? limit : 0;
}

bool topic_in_list(int topic) { return topic >= 0 && topic < help_topics.topic_count; }

void read_topic_list() {
  set_config_file(help_file_name);
  int count = get_config_int("Contents", "TopicCount", 0);
  // The list holds 20 topics; a file that claims more shows its first 20.
  if (count < 0) count = 0;
  if (count > help_topic_capacity) count = help_topic_capacity;
  help_topics.topic_count = count;
  char key[32];
  for (int n = 0; n < count; ++n) {
    std::snprintf(key, sizeof key, "Topic%d", n);
    copy_text(help_topics.topic_titles[n], get_config_string("Contents", key, "[Empty]"));
    std::snprintf(key, sizeof key, "TopicContext%d", n);
    copy_text(help_topics.topic_sections[n], get_config_string("Contents", key, "[Empty]"));
  }
  use_options_file();
}

void draw_picture_paragraph(const char *section, int n, int &y) {
  char key[48];
  std::snprintf(key, sizeof key, "Para%dImage", n);
  char name[help_text_capacity];
  copy_text(name, get_config_string(section, key, default_help_picture));
  std::snprintf(key, sizeof key, "Para%dImageWi", n);
  int w = get_config_int(section, key, 0);
  std::snprintf(key, sizeof key, "Para%dImageHe", n);
  int h = get_config_int(section, key, 0);
  // help.tam may give any size: nothing of a picture lies past the page, and
  // a paragraph reaching past it ends the page as a taller one would.
  if (w > help_page_width) w = help_page_width;
  if (h > help_page_height) h = help_page_height;
  // A picture that does not load leaves its place empty; the page goes on.
  // The header of a PCX picture is checked first: the library trusts its sizes.
  bool refused = ustricmp(get_extension(name), "pcx") == 0 && !pcx_header_is_sound(name);
  if (BITMAP *picture = refused ? nullptr : load_bitmap(name, nullptr)) {
    blit(picture, help_page_bitmap, 0, 0, 2, y, w, h);
    destroy_bitmap(picture);
  }
  if (h > 0) y += h;
  y += 8;
}

}  // namespace

void draw_help_paragraphs() {
  if (!help_page_bitmap) return;
  clear_to_color(help_page_bitmap, colour_transparent);
  help_topics.para_count = 0;
  help_page_rows = 0;
  if (!topic_in_list(help_topics.current_topic)) return;

  set_config_file(help_file_name);
  const char *section = help_topics.topic_sections[help_topics.current_topic];
  help_topics.para_count = get_config_int(section, "ParaCount", 0);
  int y = 0;
  char key[48];
  char text[wrapped_text_capacity];
  for (int n = 0; n < help_topics.para_count && y < help_page_height; ++n) {
    std::snprintf(key, sizeof key, "Para%d", n);
    copy_text(text, get_config_string(section, key, ""));
    std::snprintf(key, sizeof key, "Para%d-2", n);
    const char *more = get_config_string(section, key, "");
    if (more[0] != '\0') {
      size_t used = std::strlen(text);
      std::snprintf(text + used, sizeof text - used, " %s", more);
    }
    if (ustricmp(text, "<IMG>") == 0)
      draw_picture_paragraph(section, n, y);
    else
      y = draw_text_wrapped(text, colour_text, 1, 2, y, text_mode_help_page) + 20;
  }
  help_page_rows = y < help_page_height ? y : help_page_height;
  use_options_file();
}

void draw_help_page() {
  if (!back_buffer) return;
  draw_backdrop(2);
  FONT *f = media_font(media_small_font);
  for (int n = 0; n < help_topics.topic_count; ++n)
    textout_ex(back_buffer, f, help_topics.topic_titles[n], 8, 4 + 16 * n, colour_text, -1);
  int c = help_topics.current_topic;
  if (topic_in_list(c)) {
    rectfill(back_buffer, 0, 4 + 16 * c, 230, 19 + 16 * c, colour_highlight_bar);
    textout_ex(back_buffer, f, help_topics.topic_titles[c], 8, 4 + 16 * c, colour_highlighted_text, -1);
  }
  textout_ex(back_buffer, f, "Use left & right arrow keys", 16, 344, colour_help_hints, -1);
  textout_ex(back_buffer, f, "  to change topic", 16, 362, colour_help_hints, -1);
  textout_ex(back_buffer, f, "Use up & down arrow keys", 16, 380, colour_help_hints, -1);
  textout_ex(back_buffer, f, "  to scroll current topic", 16, 398, colour_help_hints, -1);
  textout_ex(back_buffer, f, "Use ESC to quit help", 16, 416, colour_help_hints, -1);
  if (help_page_bitmap && help_topics.help_scroll < help_page_height)
    masked_blit(help_page_bitmap, back_buffer, 0, help_topics.help_scroll, 240, 4, help_page_width, 480);
  if (BITMAP *shown = platform::screen_bitmap()) {
    acquire_bitmap(shown);
    blit(back_buffer, shown, 0, 0, 0, 0, 640, 480);
    release_bitmap(shown);
  }
}

void show_help(int topic) {
  // A damaged help file is never handed to the library's reader.
  if (check_config_text(help_file_name) == ConfigText::damaged) {
    tell_file_trouble(help_file_name);
    return;
  }
  help_page_bitmap = create_bitmap_ex(8, help_page_width, help_page_height);
  if (!help_page_bitmap) return;
  read_topic_list();
  help_topics.current_topic = topic;
  // Every opening shows the topic from its top, whatever was read before.
  help_topics.help_scroll = 0;
  draw_help_paragraphs();
  draw_help_page();

  for (;;) {
    int k = read_key();
    HelpTopics &h = help_topics;
    switch (k) {
      case key_code_esc:
        destroy_bitmap(help_page_bitmap);
        help_page_bitmap = nullptr;
        return;
      case key_code_west:
      case key_code_east:
        if (k == key_code_west && h.current_topic > 0) --h.current_topic;
        if (k == key_code_east && h.current_topic < h.topic_count - 1) ++h.current_topic;
        h.help_scroll = 0;
        draw_help_paragraphs();
        draw_help_page();
        break;
      case key_code_north:
      case key_code_north_east:
        h.help_scroll -= k == key_code_north ? 16 : 160;
        if (h.help_scroll < 0) h.help_scroll = 0;
        draw_help_page();
        break;
      case key_code_south:
      case key_code_south_east:
        // Scrolling stops where the page's last row reaches the bottom.
        h.help_scroll += k == key_code_south ? 16 : 160;
        if (h.help_scroll > help_scroll_limit()) h.help_scroll = help_scroll_limit();
        draw_help_page();
        break;
      default:
        break;
    }
  }
}
