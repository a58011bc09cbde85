// What the rules read of the cells of the level in memory (the grids
// themselves are defined with the layer's state, world_data_state.cpp).
#include "world_data/level_grid.h"

#include "world_data/tile_table.h"

namespace {

// Blocks that cover what lies on them though the tile table has them as no container.
constexpr uint32_t covering_blocks[] = {30, 42, 45, 63, 70, 71, 75, 80, 81, 84, 85, 136, 137, 138, 156, 157};

int hides_items(uint32_t block_id) {
  for (uint32_t id : covering_blocks)
    if (id == block_id) return 1;
  return block_id < (uint32_t)block_count && blocks[block_id].container == 1;
}

}  // namespace

int cell_block(int x, int y) {
  if (x < 0 || x >= level_grid_side || y < 0 || y >= level_grid_side) return 0;
  return checked_block_id(static_cast<long>(level_map[cell_index(x, y)]));
}

int cell_hides_items(int x, int y) { return hides_items(level_map[x * 97 + y]); }

int cell_holds_chest(int x, int y) { return blocks[cell_block(x, y)].kind == BLOCK_CHEST_OPEN ? 1 : 0; }
