/*
 * Loads, draws and frees the pictures of the load menu. The bitmaps stay in the process record
 * between calls: make_thumbnails fills it, the list is redrawn from it as the selection moves, and
 * release_thumbnails empties it. The names and numbers come from the registry tables, which must
 * be read before the first drawing.
 */
#include "saves/saved_games_view.h"

#include <allegro.h>

#include <cstdio>

#include "base/files.h"
#include "base/game.h"
#include "platform/device.h"
#include "saves/saved_games.h"
#include "saves/saves_process.h"
#include "ui/frame_state.h"
#include "ui/media_check.h"
#include "ui/palette_colours.h"
#include "ui/screen_copies.h"

namespace {

constexpr auto &saved_game_thumbnails = saves_process.saved_game_thumbnails;

}  // namespace

void make_thumbnails() {
  char path[48];
  for (int s = 0; s < saved_game_slot_count; ++s) {
    std::snprintf(path, sizeof path, "Saved/Saved%d.pcx", s);
    BITMAP *b = nullptr;
    if (file_is_there(path)) {
      PALETTE unused;
      b = load_checked_pcx(path, unused, 64);
    }
    if (!b) {
      b = create_bitmap(64, 64);
      // The slot number is itself the colour, so slot 3 gets a square of colour 3.
      if (b) clear_to_color(b, s);
    }
    // The old pointer is overwritten, not freed, so release_thumbnails must run before a second
    // call. Null stays here when no bitmap could be made, and the list then leaves out the
    // picture.
    saved_game_thumbnails[s] = b;
  }
}

void release_thumbnails() {
  for (BITMAP *&b : saved_game_thumbnails) {
    if (b) destroy_bitmap(b);
    // Null makes a repeated release harmless.
    b = nullptr;
  }
}

void Game::draw_saved_game_list(int selected) {
  if (!back_buffer) return;
  FONT *f = small_font ? small_font : font;
  draw_backdrop(0);
  textout_ex(back_buffer, f, "Choose saved game to load:", 2, 2, colour_heading, -1);
  textout_ex(back_buffer, f, "Press ENTER to continue selected game", 2, 430, colour_text, -1);
  textout_ex(back_buffer, f, "Press ESC to cancel", 2, 446, colour_text, -1);
  textout_ex(back_buffer, f, "Press DEL to delete saved game", 2, 462, colour_text, -1);
  char line[64];
  for (int i = 0; i < saved_game_slot_count; ++i) {
    int x0 = i < 6 ? 0 : 320;
    // Two columns of six rows: slot 8 lands at x 320, y 20 + 64 * 2 = 148.
    int y = 20 + 64 * (i % 6);
    if (i == selected) rectfill(back_buffer, x0, y, x0 + 320, y + 63, colour_highlight_bar);
    if (!slot_is_used(i)) {
      textout_ex(back_buffer, f, saved_game_names[i], x0 + 5, y, colour_dimmed, -1);
      continue;
    }
    int colour = i == selected ? colour_highlighted_text : colour_text;
    if (saved_game_thumbnails[i]) blit(saved_game_thumbnails[i], back_buffer, 0, 0, x0, y, 64, 64);
    textout_ex(back_buffer, f, saved_game_names[i], x0 + 80, y, colour, -1);
    std::snprintf(line, sizeof line, "Average character level: %d", saved_game_info[i].level);
    textout_ex(back_buffer, f, line, x0 + 80, y + 20, colour, -1);
    std::snprintf(line, sizeof line, "Year %d, day %d", saved_game_info[i].year, saved_game_info[i].day);
    textout_ex(back_buffer, f, line, x0 + 80, y + 36, colour, -1);
  }
  BITMAP *s = platform::screen_bitmap();
  if (s) blit(back_buffer, s, 0, 0, 0, 0, back_buffer->w, back_buffer->h);
}
