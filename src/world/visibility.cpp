#include "world/visibility.h"

#include <cstring>

#include "characters/character.h"
#include "characters/party_position.h"
#include "spells/spell_table.h"
#include "ui/message_window.h"
#include "world/game_clock.h"
#include "world/level_files.h"
#include "world/level_numbers.h"
#include "world/level_state.h"
#include "world/level_table.h"
#include "world/tile_table.h"
#include "world/world_maps.h"

static_assert(sizeof(level_light_map) == light_map_file_size);

namespace {

void mark_one(int x, int y) {
  if (!cell_in_bounds(x, y)) return;
  int i = cell_index(x, y);
  explored_cells[i] = 1;
  visible_cells[i] = 1;
}

int is_daytime() { return game_clock.hour >= 6 && game_clock.hour <= 18; }

int level_in(int level, const int *list, int count) {
  for (int i = 0; i < count; ++i)
    if (list[i] == level) return 1;
  return 0;
}

struct SlopeRay {
  double start_x, start_y;  // added to the party's cell
  double step_x, step_y;
  int direction;
};

// East by south-east, south by south-east, west by south-west, south by
// south-west, north by north-west, west by north-west, north by north-east,
// east by north-east.
const SlopeRay slope_rays[8] = {
    {0, 0, 1, 0.5, 6},       {0, 0, 0.5, 1, 2},     {0, 0, -1, 0.5, 6},   {0.5, 0.5, -0.5, 1, 2},
    {0.5, 0.5, -0.5, -1, 8}, {0, 0, -1, -0.5, 6},   {0, 0, 0.5, -1, 8},   {0.5, 0.5, 1, -0.5, 6},
};

// West, east, south, north, south-east, south-west, north-east, north-west.
const int straight_dx[8] = {-1, 1, 0, 0, 1, -1, 1, -1};
const int straight_dy[8] = {0, 0, 1, -1, 1, 1, -1, -1};
const int straight_dir[8] = {4, 6, 2, 8, 3, 1, 9, 7};

constexpr int ray_length = 5;

}  // namespace

int cell_is_transparent(int x, int y) {
  if (!cell_in_bounds(x, y)) return 0;
  return blocks[cell_block(x, y)].sight_passes != 0;
}

void mark_cells_seen(int x, int y, int direction) {
  mark_one(x, y);
  switch (direction) {
    case 4:
    case 6:
      mark_one(x, y - 1);
      mark_one(x, y + 1);
      break;
    case 8:
    case 2:
      mark_one(x + 1, y);
      mark_one(x - 1, y);
      break;
    case 7:
      mark_one(x + 1, y);
      mark_one(x, y + 1);
      break;
    case 9:
      mark_one(x - 1, y);
      mark_one(x, y + 1);
      break;
    case 1:
      mark_one(x + 1, y);
      mark_one(x, y - 1);
      break;
    case 3:
      mark_one(x - 1, y);
      mark_one(x, y - 1);
      break;
    default:
      break;
  }
}

int get_light_level(int level) {
  int day = is_daytime();
  if (day && cell_in_bounds(party_x, party_y) && level_light_map[cell_index(party_x, party_y)] == daylight_cell)
    return 1;
  if (level == level_frog_1) return 2;
  if (level == level_medusa || (level >= level_finale_1 && level <= level_finale_9) ||
      (level >= level_odd_alku && level <= level_odd_5))
    return 1;
  if (level == level_tamvorisk_map || level == level_anhsirk_map) {
    int b = cell_block(party_x, party_y);
    if (b == 61 || b == 96) return 2;
  }
  static const int outdoor[] = {0,  1,  4,  14, 19, 21, 28, 29, 30, 31, 32,
                                33, 34, 40, 57, 64, 66, 67, 80, 107, 110, 118};
  if (level_in(level, outdoor, sizeof outdoor / sizeof outdoor[0])) return day ? 1 : 0;
  return 0;
}

int party_has_light_spell() {
  for (int m = 0; m < 8; ++m)
    if (characters[m].dead == 0 && characters[m].status[SPELL_LIGHT] == 1) return 1;
  return 0;
}

int is_dungeon_level(int level) {
  static const int dungeons[] = {2,  5,  7,  8,  9,  10, 11, 12,  13,  15,  16,  17,  18,  19,  20,  25, 26,
                                 27, 28, 29, 38, 42, 44, 45, 46,  47,  48,  49,  50,  51,  52,  53,  58, 59,
                                 60, 61, 62, 63, 69, 70, 71, 72,  73,  74,  76,  77,  78,  79,  80,  81, 82,
                                 83, 84, 85, 86, 95, 96, 114, 115, 116, 117, 118, 121, 122, 123, 124, 126, 127};
  static_assert(sizeof dungeons / sizeof dungeons[0] == 68);
  return level_in(level, dungeons, 68);
}

void update_visibility() {
  const int px = party_x;
  const int py = party_y;
  for (int x = px - 10; x <= px + 9; ++x)
    for (int y = py - 10; y <= py + 9; ++y)
      if (cell_in_bounds(x, y)) visible_cells[cell_index(x, y)] = 0;
  for (int x = px - 1; x <= px + 1; ++x)
    for (int y = py - 1; y <= py + 1; ++y) mark_one(x, y);

  if (is_world_map_level(current_level) && (game_clock.hour > 18 || game_clock.hour < 6))
    return;

  int light = get_light_level(current_level);
  int lit = light == 1 ? 1 : (light == 0 ? party_has_light_spell() : 0);

  if (cell_is_transparent(px - 1, py) && px - 2 >= 0) {
    mark_one(px - 2, py);
    mark_one(px - 2, py - 1);
    mark_one(px - 2, py + 1);
  }
  if (cell_is_transparent(px + 1, py) && px + 2 <= 95) {
    mark_one(px + 2, py);
    mark_one(px + 2, py + 1);
    mark_one(px + 2, py - 1);
  }
  if (cell_is_transparent(px, py - 1) && py - 2 >= 0) {
    mark_one(px, py - 2);
    mark_one(px - 1, py - 2);
    mark_one(px + 1, py - 2);
  }
  if (cell_is_transparent(px, py + 1) && py + 2 <= 95) {
    mark_one(px, py + 2);
    mark_one(px + 1, py + 2);
    mark_one(px - 1, py + 2);
  }

  for (int r = 0; r < 8; ++r) {
    int x = px;
    int y = py;
    for (int marked = 0; marked < ray_length;) {
      x += straight_dx[r];
      y += straight_dy[r];
      mark_cells_seen(x, y, straight_dir[r]);
      ++marked;
      if (!cell_is_transparent(x, y) || !lit) break;
    }
  }

  for (const SlopeRay &ray : slope_rays) {
    double fx = px + ray.start_x;
    double fy = py + ray.start_y;
    for (int marked = 0; marked < ray_length;) {
      fx += ray.step_x;
      fy += ray.step_y;
      int x = static_cast<int>(fx);  // truncation toward zero
      int y = static_cast<int>(fy);
      if (!cell_is_transparent(x, y) || !lit) break;
      mark_cells_seen(x, y, ray.direction);
      ++marked;
    }
  }
}

int load_level_light_map() {
  const char *path = level_light_path(current_level);
  if (path && read_packed_exactly(path, level_light_map, light_map_file_size) == 0) return 0;
  // No light file, or a missing or damaged one: the level is all unlit.
  std::memset(level_light_map, 0, sizeof level_light_map);
  if (!path) return 0;
  // The player is told: the level would be dark where daylight falls.
  tell_file_trouble(path);
  return -1;
}
