// Sight and light on the battlefield: sight passes everywhere, every
// creature is seen and every square is brightly lit.
#include "battle/sight_light.h"

#include <cstring>

#include "battle/battle_run_state.h"

uint32_t sight_grid[battle_grid_stride * battle_grid_stride];
uint32_t battle_visible_cells[battle_blocks * battle_blocks];
uint8_t battle_light_map[light_map_side * light_map_side];
uint8_t enemy_light_map[light_map_side * light_map_side];
int32_t battle_light_level = battle_dark;

int light_at(const uint8_t *map, int x, int y) {
  if (!map || x < 0 || y < 0 || x >= light_map_side || y >= light_map_side) return light_none;
  return map[y * light_map_side + x];
}

void rebuild_sight_grid() {
  for (uint32_t &passes : sight_grid) passes = 1;
}

int battle_line_of_sight(int, int, int, int) { return 1; }
int squares_in_sight(int, int, int, int) { return 1; }
int creatures_in_sight(int, int) { return 1; }
int has_line_of_fire(int, int) { return 1; }
int has_line_of_fire_xy(int, int, int, int) { return 1; }
int seen_by_party(int) { return 1; }
int seen_by_party_detecting_invisible(int) { return 1; }
int is_square_dark(int) { return 0; }
int is_creature_hidden(int) { return 0; }
int can_see_creature(int, int) { return 1; }

void mark_visible_cells() {
  for (uint32_t &seen : battle_visible_cells) seen = 1;
}
void mark_visible_cells_for(int) { mark_visible_cells(); }

int light_radius(int, int) { return 0; }
void draw_light_circles() {}
void draw_light_spell_circles(int) {}

void update_battle_light_map() {
  std::memset(battle_light_map, light_bright, sizeof battle_light_map);
  std::memset(enemy_light_map, light_bright, sizeof enemy_light_map);
}

int battle_viewer() { return active_creature == no_active_creature ? viewpoint_creature : active_creature; }
int viewer_sees_nothing() { return 0; }
int viewer_hallucination() { return 0; }

void reset_sight_light() {
  std::memset(sight_grid, 0, sizeof sight_grid);
  std::memset(battle_visible_cells, 0, sizeof battle_visible_cells);
  std::memset(battle_light_map, 0, sizeof battle_light_map);
  std::memset(enemy_light_map, 0, sizeof enemy_light_map);
  battle_light_level = battle_dark;
}
