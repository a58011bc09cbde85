/*
 * Draws the pictures and texts of the credits and the endings. Everything is composed in
 * back_buffer; the credits and the victory pages copy it to the screen themselves, while the
 * defeat and victory pictures leave that to the caller. The victory pages rely on a font swap held
 * in front_process, so they belong between the calls that begin and end it.
 */
#include "front/endings_view.h"

#include <allegro.h>

#include <cstdio>

#include "base/mode_words.h"
#include "base/utilities.h"
#include "front/front_process.h"
#include "front/front_screens_view.h"
#include "ui/frame_state.h"
#include "ui/media_access.h"
#include "ui/media_entries.h"
#include "ui/palette_colours.h"
#include "ui/screen_copies.h"
#include "ui/text_drawing.h"

namespace {

// A role's heading with up to three names under it. Only the first name_lines entries are drawn;
// the rest are null, so the count must not exceed the names given.
struct CreditRole {
  const char *role;
  int x;
  int y;
  const char *names[3];
  int name_lines;
};

// Two columns, at x 2 and 320. Names step down by 18 pixels: the three under the heading at y 56
// stand at 74, 92 and 110, clear of the next heading at 146.
const CreditRole credit_roles[] = {
    {"Programming : ", 2, 56, {"the Tamvorisk project"}, 1},
    {"Story, ideas, planning : ", 320, 56,
     {"the Tamvorisk project", "story team", "and its playtesters"}, 3},
    {"Graphics : ", 2, 146, {"the Tamvorisk art team"}, 1},
    {"Level design : ", 320, 146, {"the Tamvorisk project", "level team"}, 2},
    {"Sounds : ", 2, 218, {"the Tamvorisk project", "sound team"}, 2},
    {"Internet : ", 320, 218, {"the Tamvorisk project"}, 1},
    {"Documentation : ", 2, 290, {"the Tamvorisk project", "help and manual team"}, 2},
    {"Testing : ", 2, 362, {"the Tamvorisk project", "test team"}, 2},
};

}  // namespace

void draw_credits() {
  use_media_palette(media_menu_palette);
  clear_shown_screen();
  wait_for_retrace();
  draw_backdrop(0);
  FONT *f = media_font(media_small_font);
  // A background of -1 draws the letters alone, so the backdrop shows around them.
  textout_ex(back_buffer, f, "Credits", 2, 2, colour_heading, -1);
  std::snprintf(format_buffer, sizeof format_buffer, "  Version %s", version_text);
  textout_ex(back_buffer, f, format_buffer, 2, 20, colour_text, -1);
  for (const CreditRole &r : credit_roles) {
    textout_ex(back_buffer, f, r.role, r.x, r.y, colour_text, -1);
    for (int i = 0; i < r.name_lines; ++i)
      textout_ex(back_buffer, f, r.names[i], r.x, r.y + 18 * (i + 1), colour_label, -1);
  }
  textout_ex(back_buffer, f, "Press any key", 2, 458, colour_label, -1);
  show_whole_back_buffer();
}

// Scales a picture of whatever size to the full 640 by 480; without one the buffer is blanked, so
// nothing old shows behind the text.
void draw_defeat_picture() {
  if (BITMAP *picture = media_bitmap(media_defeat_picture))
    stretch_blit(picture, back_buffer, 0, 0, picture->w, picture->h, 0, 0, 640, 480);
  else
    clear_bitmap(back_buffer);
}

void draw_victory_background() {
  if (BITMAP *background = media_bitmap(media_victory_background))
    blit(background, back_buffer, 0, 0, 0, 0, 640, 480);
  else
    clear_bitmap(back_buffer);
}

// There is one place to keep the old font: a second begin before the end would overwrite it with
// the victory font.
void begin_victory_pages() {
  front_process.font_before_pages = font;
  font = media_font(media_victory_font);
}

void end_victory_pages() { font = front_process.font_before_pages; }

// The background is redrawn for each page, which wipes the previous text. masked_blit skips the
// pixels the clear left at colour 0, so only the lettering covers the picture.
void show_victory_page(const char *page) {
  draw_victory_background();
  clear_bitmap(clean_view_bitmap);
  draw_text_wrapped(page, colour_victory_text, 1, 1, 1, text_mode_victory);
  masked_blit(clean_view_bitmap, back_buffer, 0, 0, 0, 0, 640, 480);
  show_whole_back_buffer();
}
