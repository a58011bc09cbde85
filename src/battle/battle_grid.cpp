// The battlefield's squares: tiles, who stands where, which squares a
// creature may enter. Every query is bounded: a square off the field is
// not free, blocks movement and holds nobody.
#include "battle/battle_grid.h"

#include <cstring>

#include "base/mode_words.h"
#include "battle/battle_context_modes.h"
#include "battle/battle_creatures.h"
#include "battle/battle_run_state.h"
#include "battle/battle_view.h"
#include "battle/battlefield_objects.h"
#include "bestiary/creature_template.h"
#include "characters/character.h"
#include "ui/keys.h"
#include "world/level_state.h"
#include "world/tile_table.h"

uint16_t battle_grid[battle_grid_stride * battle_grid_stride];

namespace {

int stored_square(int x, int y) { return x >= 0 && x < battle_grid_stride && y >= 0 && y < battle_grid_stride; }

const Block &block_of_tile(int tile) { return blocks[checked_block_id(tile)]; }

}  // namespace

int battle_tile_at(int x, int y) {
  if (!stored_square(x, y)) return tile_outside_level;
  return battle_grid[battle_square_index(x, y)];
}

int tile_blocks_movement(int x, int y) {
  if (!on_battlefield(x, y)) return 1;
  return block_of_tile(battle_tile_at(x, y)).impassable != 0 ? 1 : 0;
}

int tile_stops_missiles(int x, int y) {
  if (!on_battlefield(x, y)) return 1;
  return block_of_tile(battle_tile_at(x, y)).missiles_pass == 0 ? 1 : 0;
}

int is_square_free(int x, int y, int check_creatures) {
  if (!on_battlefield(x, y)) return 0;
  if (context_mode == context_walk_magical_being && is_creature_index(active_creature) &&
      test_creature_flag(active_creature, "UMA"))
    return 1;
  if (tile_blocks_movement(x, y) || battle_tile_at(x, y) == tile_outside_level) return 0;
  if (find_battlefield_object(x, y, object_wall) != -1 || find_battlefield_object(x, y, object_statue) != -1 ||
      find_battlefield_object(x, y, object_prison) != -1)
    return 0;
  if (check_creatures == 1 && battle_creature_at(x, y, -1) != -1) return 0;
  return 1;
}

int battle_creature_at(int x, int y, int excluded) {
  if (x < 0 || y < 0 || context_mode == context_walk_ignores_creatures) return -1;
  int found = -1;
  for (int i = 0; i < battle_creature_count; ++i) {
    const BattleCreature &c = battle_creatures[i];
    if (i == excluded || c.dead != 0) continue;
    if ((c.x == x && c.y == y) || (covers_two_squares(c.size) && c.x + 1 == x && c.y == y)) found = i;
  }
  return found;
}

int is_square_occupied(int x, int y) {
  for (int i = 0; i < battle_creature_count; ++i) {
    const BattleCreature &c = battle_creatures[i];
    if (c.dead != 0 || c.effects[STATUS_INVISIBLE] > 0) continue;
    if (c.x == x && c.y == y) return 1;
    if (c.size == size_big && c.x + 1 == x && c.y == y) return 1;
  }
  return 0;
}

int water_depth_at(int x, int y) {
  if (!on_battlefield(x, y)) return 0;
  int tile = battle_tile_at(x, y);
  if (tile == tile_water) return 1;
  if (tile == tile_burning_liquid) return 2;
  return 0;
}

int suits_water_bound_mover(int x, int y, int water_bound) {
  return current_level == 116 || water_bound == 0 || water_depth_at(x, y) == 1 ? 1 : 0;
}

int can_enter_square(int, int, int) { return enter_blocked; }

void set_battle_tile(int x, int y, int tile) {
  if (!on_battlefield(x, y)) return;
  battle_grid[battle_square_index(x, y)] = static_cast<uint16_t>(tile);
  battle_view.clear_square_marks(x, y);
}

int is_creature_square_valid(int) { return 1; }

Square find_free_square_near(int x, int y, int) {
  Square best = no_square;
  long best_d = -1;
  for (int sx = 0; sx < battle_field_side; ++sx)
    for (int sy = 0; sy < battle_field_side; ++sy) {
      if (!is_square_free(sx, sy, 1)) continue;
      long d = static_cast<long>(sx - x) * (sx - x) + static_cast<long>(sy - y) * (sy - y);
      if (best_d < 0 || d < best_d) {
        best_d = d;
        best = {sx, sy};
      }
    }
  return best;
}

int random_free_square_near(int) { return 1; }
void scatter_party_members() {}
void find_flee_square(int creature) {
  if (is_creature_index(creature)) battle_creatures[creature].attack_mode = mode_civilian;
}

Square square_in_direction(int x, int y, int direction) {
  switch (direction) {
    case 1:
      return {x - 1, y + 1};
    case 2:
      return {x, y + 1};
    case 3:
      return {x + 1, y + 1};
    case 4:
      return {x - 1, y};
    case 6:
      return {x + 1, y};
    case 7:
      return {x - 1, y - 1};
    case 8:
      return {x, y - 1};
    case 9:
      return {x + 1, y - 1};
    default:
      return {x, y};
  }
}

int direction_between(int x0, int y0, int x1, int y1) {
  int dx = (x1 > x0) - (x1 < x0), dy = (y1 > y0) - (y1 < y0);
  static const int by_step[3][3] = {{7, 4, 1}, {8, 4, 2}, {9, 6, 3}};  // [dx + 1][dy + 1]
  return by_step[dx + 1][dy + 1];
}

int direction_key_code(int direction) {
  switch (direction) {
    case 7:
      return key_code_north_west;
    case 8:
      return key_code_north;
    case 9:
      return key_code_north_east;
    case 4:
      return key_code_west;
    case 6:
      return key_code_east;
    case 1:
      return key_code_south_west;
    case 2:
      return key_code_south;
    case 3:
      return key_code_south_east;
    default:
      return -1;
  }
}

void reset_battle_grid() { std::memset(battle_grid, 0, sizeof battle_grid); }
