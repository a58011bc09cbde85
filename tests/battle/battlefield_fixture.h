// Small helpers of the battlefield and sight tests: made-up tiles with the
// properties a test needs, a level map filled with one of them, and looks
// at the blocks of the battlefield.
#pragma once

#include <cstring>
#include <set>

#include "battle/battle_grid.h"
#include "battle/support/battle_fixture.h"
#include "levels/level_state.h"
#include "world_data/tile_table.h"

namespace battle_test {

// Block numbers no row of the terrain table names: they paint themselves.
constexpr int plain_a = 1200, plain_b = 1201, plain_c = 1202, plain_wall = 1203;

inline void make_tile(int id, int battle_tile, int impassable = 0, int kind = 0, int sight = 1) {
  Block &b = blocks[id];
  b.battle_tile = battle_tile;
  b.impassable = static_cast<int16_t>(impassable);
  b.kind = static_cast<int16_t>(kind);
  set_block_sight(id, sight);
  b.missiles_pass = sight;
}

// The made-up tiles, each standing for itself in battle.
inline void make_plain_tiles() {
  make_tile(plain_a, plain_a);
  make_tile(plain_b, plain_b);
  make_tile(plain_c, plain_c);
  make_tile(plain_wall, plain_wall, 1, 0, 0);
}

inline void fill_level(int tile, int explored = 1) {
  for (uint32_t &cell : level_map) cell = static_cast<uint32_t>(tile);
  for (uint16_t &seen : explored_cells) seen = static_cast<uint16_t>(explored);
}

inline int square_tile(int x, int y) { return battle_grid[battle_square_index(x, y)]; }

// The tiles of block (bx, by).
inline std::set<int> block_tiles(int bx, int by) {
  std::set<int> tiles;
  for (int dx = 0; dx < battle_block_side; ++dx)
    for (int dy = 0; dy < battle_block_side; ++dy)
      tiles.insert(square_tile(bx * battle_block_side + dx, by * battle_block_side + dy));
  return tiles;
}

inline void clear_field(int tile = 0) {
  for (int x = 0; x < battle_grid_stride; ++x)
    for (int y = 0; y < battle_grid_stride; ++y) battle_grid[battle_square_index(x, y)] = static_cast<uint16_t>(tile);
}

}  // namespace battle_test
