// Test support: the built game data in a scratch directory, with the rule
// tables start-up reads from it (tiles, creatures, items) and the working
// bitmaps of a windowed game, for fixtures that play on the real world.
#pragma once

#include "base/game.h"
#include "platform/device.h"
#include "support/built_tiles.h"
#include "support/headless.h"
#include "ui/frame_state.h"

namespace test {

// True when the tile table of the built data was read.
inline bool open_built_world(TempDir &dir) {
  dir.link_all_game_files();
  if (read_built_tile_table() != 0) return false;
  game.init_creature_templates();
  game.init_item_tables();
  platform::set_graphics_mode(1);
  if (!back_buffer || !map_view_bitmap || !clean_view_bitmap) create_working_bitmaps();
  return true;
}

}  // namespace test
