// One exploration turn with a full level of people, the field of view and
// a full redraw of the exploration screen, timed headless. Prints the time
// per turn; the goal is well under a millisecond.
#include <allegro.h>

#include <chrono>
#include <cstdio>
#include <cstring>

#include "base/utilities.h"
#include "characters/character.h"
#include "characters/party_position.h"
#include "front/layer_links.h"
#include "platform/device.h"
#include "platform/device_script.h"
#include "ui/frame_state.h"
#include "world/exploration_turn.h"
#include "world/game_clock.h"
#include "world/level_npcs.h"
#include "world/level_state.h"
#include "world/map_view.h"
#include "world/party_panel.h"
#include "world/tile_table.h"
#include "world/visibility.h"

// The map, people and items are set up by hand before the clock starts, so only the loop of turns
// is measured.
int main() {
  install_layer_links();
  platform::use_scripted_device();
  if (platform::init_library() != 0) return 1;
  platform::set_graphics_mode(1);
  seed_random(1);
  graphics_sheet = create_bitmap_ex(8, 2560, 1216);
  clear_to_color(graphics_sheet, 3);
  create_working_bitmaps();

  // Every block starts see-through with the same picture. The overlay origin lies 64 pixels from
  // the sheet's right edge and 32 from its bottom: 2560 - 64 = 2496 and 1216 - 32 = 1184.
  for (int n = 0; n < block_count; ++n) {
    blocks[n].sight_passes = 1;
    blocks[n].picture_x = 0;
    blocks[n].overlay_x = 2496;
    blocks[n].overlay_y = 1184;
  }
  // Block 7 alone stops sight and movement. The map below puts it where x divides by 7 and y by 5,
  // which leaves the party's cell (48, 48) open.
  blocks[7].sight_passes = 0;
  blocks[7].impassable = 1;
  for (int x = 0; x < 96; ++x)
    for (int y = 0; y < 96; ++y) level_map[cell_index(x, y)] = (x % 7 == 0 && y % 5 == 0) ? 7 : 0;
  current_level = 1;
  party_x = 48;
  party_y = 48;
  for (int m = 0; m < 8; ++m) {
    Character &c = characters[m];
    std::snprintf(c.name, sizeof c.name, "Member%d", m);
    c.level = 1;
    c.hit_points = c.max_hit_points = 30;
    c.hunger = c.hunger_limit = 1000.0;
  }
  for (int i = 0; i < level_npc_capacity; ++i) {
    // People stand in rows of 17 from (40, 40): number 20 is placed at (43, 41).
    spawn_level_creature(41, 1 + i % 50, 40 + i % 17, 40 + i / 17, 0);
    level_npcs[i].template_ = 1 + i % 50;  // the bestiary may not be filled here
  }
  for (int i = 0; i < 300; ++i) {
    std::snprintf(ground_items[i].name, sizeof ground_items[i].name, "Item %d", i);
    // Items fill rows of 36 from (30, 30), one to a cell: item 40 lies at (34, 31).
    ground_items[i].x = 30 + i % 36;
    ground_items[i].y = 30 + i / 36;
  }
  game_clock = {12, 0, 0, 1, 0, 753};
  draw_party_portraits();

  const int turns = 2000;
  auto start = std::chrono::steady_clock::now();
  for (int t = 0; t < turns; ++t) {
    // Visibility is worked out after the turn and before the redraw, so the drawing follows the
    // turn's changes. One clock covers all three calls.
    exploration_turn();
    update_visibility();
    redraw_screen(0);
    game_clock.hour = 12;  // stay in daylight
  }
  auto end = std::chrono::steady_clock::now();
  // The total is divided by the number of turns, so one second for 2000 turns prints as 500
  // microseconds.
  double us = std::chrono::duration<double, std::micro>(end - start).count() / turns;
  std::printf("world_turn: %.1f microseconds per turn (exploration turn, field of view, full redraw; %d turns)\n",
              us, turns);
  return 0;
}
