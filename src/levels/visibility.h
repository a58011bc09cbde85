// What the party sees of the current level: the sight rays around its cell,
// the light of day, night, light maps and the Light spell.
#pragma once

#include <cstdint>

#include "world_data/level_grid.h"

// The value of level_light_map for a cell lit by daylight.
constexpr int32_t daylight_cell = 1072;

void update_visibility();
int cell_is_transparent(int x, int y);
void mark_cells_seen(int x, int y, int direction);
// 0 dark, 1 lit, 2 shrouded, for the level at the party's cell and hour.
int get_light_level(int level);
int party_has_light_spell();
int is_dungeon_level(int level);
// Fills level_light_map for current_level. 0, or -1 when its light file is
// missing or damaged: the player is told with the box naming the file, and the
// map is all unlit.
int load_level_light_map();
