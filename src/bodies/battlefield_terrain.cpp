// The battlefield's terrain grid and the reads of one square's tile.
#include "bodies/battlefield_terrain.h"

#include <cstring>


namespace {

int stored_square(int x, int y) { return x >= 0 && x < battle_grid_stride && y >= 0 && y < battle_grid_stride; }

}  // namespace

int battle_tile_at(int x, int y) {
  if (!stored_square(x, y)) return tile_outside_level;
  return battle_grid[battle_square_index(x, y)];
}

int water_depth_at(int x, int y) {
  if (!on_battlefield(x, y)) return 0;
  int tile = battle_tile_at(x, y);
  if (tile == tile_water) return 1;
  if (tile == tile_burning_liquid) return 2;
  return 0;
}

