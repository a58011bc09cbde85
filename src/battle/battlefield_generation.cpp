// Building the battlefield: every field is plain ground (tile 0) whose
// blocks the party has all seen.
#include "battle/battlefield_generation.h"

#include "battle/battle_grid.h"
#include "battle/sight_light.h"

namespace {

void plain_field() {
  for (int x = 0; x < battle_built_side; ++x)
    for (int y = 0; y < battle_built_side; ++y) battle_grid[battle_square_index(x, y)] = 0;
  for (uint32_t &seen : battle_visible_cells) seen = 1;
}

}  // namespace

void generate_battle_map() { plain_field(); }
void generate_open_battle_map(int) { plain_field(); }
void generate_enclosed_battle_map() { plain_field(); }
int battle_terrain_of_tile(int, int) { return -1; }
void scatter_tile_feature(int, int, int) {}
