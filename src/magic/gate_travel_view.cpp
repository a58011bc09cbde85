// Gate Travel's map: every explored cell of the level in memory as a small
// square of its tile's map colour, the cursor's cross and the key hints.
#include <allegro.h>

#include "levels/level_state.h"
#include "magic/magic_view.h"
#include "ui/frame_state.h"
#include "ui/media_access.h"
#include "ui/media_entries.h"
#include "ui/palette_colours.h"
#include "ui/screen_copies.h"
#include "world_data/tile_table.h"

namespace {

constexpr int cell_pixels = 4;
constexpr int map_left = 120, map_top = 6;
constexpr int cursor_colour = colour_party_mark;
constexpr int hint_colour = colour_heading;
constexpr int cursor_bottom = 388;

}  // namespace

// Paints from the back buffer up: black ground, explored cells, cursor lines, then text, so the
// cross and the hints stay on top of the map. Without a back buffer nothing is drawn.
void draw_gate_travel_map(int world, int cx, int cy) {
  if (!back_buffer) return;
  clear_to_color(back_buffer, 0);
  for (int x = 0; x < level_playable_side; ++x)
    for (int y = 0; y < level_playable_side; ++y) {
      // A skipped cell keeps the black of the clear, so unexplored ground gives no hint of its
      // tile.
      if (explored_cells[cell_index(x, y)] != 1) continue;
      const int colour = blocks[checked_block_id(level_map[cell_index(x, y)])].map_colour;
      const int px = map_left + cell_pixels * x, py = map_top + cell_pixels * y;
      rectfill(back_buffer, px, py, px + cell_pixels - 1, py + cell_pixels - 1, colour);
    }
  // The four lines lie one pixel outside the cursor's cell and leave its colour visible. For cx =
  // cy = 10 the cell fills x 160 to 163 and y 46 to 49, and the lines run at y 45 and 50 and x 159
  // and 164.
  hline(back_buffer, 0, 4 * cy + 5, back_buffer->w - 1, cursor_colour);
  hline(back_buffer, 0, 4 * cy + 10, back_buffer->w - 1, cursor_colour);
  vline(back_buffer, 4 * cx + 119, 0, cursor_bottom, cursor_colour);
  vline(back_buffer, 4 * cx + 124, 0, cursor_bottom, cursor_colour);
  FONT *f = media_font(media_small_font);
  if (world == 0) textout_ex(back_buffer, f, "Press space for larger/smaller view", 2, 444, hint_colour, -1);
  textout_ex(back_buffer, f, "Press arrow keys to move cursor, ENTER to teleport, ESC to cancel", 2, 462, hint_colour,
             -1);
  blit_buffer_rect(0, 0, back_buffer->w, back_buffer->h);
}
