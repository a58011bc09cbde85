/*
 * Composes each screen in the back buffer and copies it to the screen bitmap as the last step. The
 * map reads the level's cells and the party's position from shared state, while the tactic screen
 * gets its figures from the dialog loop, which calls it again after each key that does not end the
 * dialog.
 */
#include "map_turn/small_commands_view.h"

#include <allegro.h>

#include "base/utilities.h"
#include "characters/character.h"
#include "characters/party_position.h"
#include "levels/level_state.h"
#include "map_turn/small_commands.h"
#include "platform/device.h"
#include "ui/frame_state.h"
#include "ui/palette_colours.h"
#include "ui/screen_copies.h"
#include "world_data/tile_table.h"

namespace {

void show_back_buffer() {
  if (BITMAP *shown = platform::screen_bitmap()) blit(back_buffer, shown, 0, 0, 0, 0, 640, 480);
}

}  // namespace

void draw_explored_map(int x, int y) {
  clear_to_color(back_buffer, colour_black);
  for (int cx = 0; cx < 96; ++cx)
    for (int cy = 0; cy < 96; ++cy) {
      int colour = explored_cells[cell_index(cx, cy)] == 1 ? blocks[cell_block(cx, cy)].map_colour : colour_black;
      // Each cell is a 4 by 4 square: column 0 covers x 120 to 123 and column 95 covers 500 to
      // 503.
      rectfill(back_buffer, 120 + 4 * cx, 6 + 4 * cy, 123 + 4 * cx, 9 + 4 * cy, colour);
    }
  // The mark is 7 pixels wide and overlaps the neighbouring cells, so it must come after the loop
  // that paints them.
  rectfill(back_buffer, 4 * party_x + 118, 4 * party_y + 4, 4 * party_x + 124, 4 * party_y + 10, colour_party_mark);
  if (x != -1) {
    // The ring is drawn even when the place has no text.
    circle(back_buffer, 4 * x + 120, 4 * y + 6, 14, colour_party_mark);
    if (const char *text = world_map_place_text(x, y)) textout_ex(back_buffer, font, text, 2, 444, colour_accent, -1);
  }
  show_back_buffer();
}

void draw_combat_tactic_screen(const Character &c, int attack, int defence, int t) {
  draw_backdrop(3);
  if (graphics_sheet)
    masked_blit(graphics_sheet, back_buffer, sheet_pixel_of_half(c.portrait_x), sheet_pixel_of_half(c.portrait_y), 0,
                0, 32, 32);
  textout_ex(back_buffer, font, c.name, 40, 8, colour_heading, -1);
  textprintf_ex(back_buffer, font, 2, 40, colour_text, -1, "Current attack skill: %d", attack);
  textprintf_ex(back_buffer, font, 2, 58, colour_text, -1, "Current defence bonus: %d", defence);
  textprintf_ex(back_buffer, font, 2, 94, colour_text, -1, "Combat tactic: %+d to DB, %+d to attack skill", t, -3 * t);
  // The limits are strict: -5 is still "(Aggressive)", and "(Berserk)" begins at -6.
  const char *stance = t < -5 ? "(Berserk)" : t < 0 ? "(Aggressive)" : t == 0 ? "(Normal)" : "(Defensive)";
  textout_ex(back_buffer, font, stance, 2, 116, colour_text, -1);
  textout_ex(back_buffer, font, "UP arrow: more defensive, DOWN arrow: more aggressive", 2, 442, colour_text, -1);
  textout_ex(back_buffer, font, "ENTER: accept, ESC: cancel", 2, 460, colour_text, -1);
  show_back_buffer();
}
