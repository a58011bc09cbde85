// The ways over a level: the shortest from where the party comes in to
// where it goes, the groups standing near it, and the steps to every cell.
#include "fightsim/fights.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "base/context_modes.h"
#include "base/mode_words.h"
#include "fightsim/party_profiles.h"
#include "levels/level_state.h"
#include "map_turn/level_change.h"
#include "map_turn/level_npcs.h"
#include "support/map_walker.h"
#include "world_data/tile_table.h"

namespace fightsim {

namespace {

using tool_support::walk_side;
using tool_support::walk_x;
using tool_support::walk_y;
constexpr int near_way = 4;  // a group this near the way sees the party pass

// The levels of Anhsirk's road that are not crossed from stairs to stairs:
// where the party comes in from the isle's map or leaves over an edge, and
// where what it came for lies (-1: the stairs).
struct WayEnds {
  int level, from_x, from_y, to_x, to_y;
};
constexpr WayEnds way_ends[] = {
    {80, 49, 95, 55, 11},    // the jungle, from the coast trail to the skull path north
    {118, 55, 95, 43, 54},   // the chief's village, up the skull path to his long house
    {87, 34, 95, 6, 58},     // the western pyramid is climbed: its mouth to the stairs up,
    {88, 6, 58, 63, 73},     // the middle floor's stairs down to its stairs up,
    {89, 63, 73, 10, 76},    // the top floor's to the altar with the Scarab Key
    {90, 34, 95, 45, 34},    // the eastern pyramid is climbed: its mouth to the stairs up,
    {91, 45, 34, 16, 52},    // the middle floor's stairs down to its stairs up,
    {92, 16, 52, 79, 12},    // the top floor's to the chest with the Key of the moon
    {51, 0, 35, -1, -1},     // the tomb's sunken court
    {96, -1, -1, 76, 5},     // to the dais with the Key of the sun
    {121, 0, 45, -1, -1},    // the spider caves' mouth
    {125, -1, -1, 53, 31},   // to the queen's nest and the Key of the stars
};


bool find_cell_of_kind(int kind, int &x, int &y) {
  for (int j = 0; j < walk_side; ++j)
    for (int i = 0; i < walk_side; ++i)
      if (blocks[cell_block(i, j)].kind == kind) {
        x = i;
        y = j;
        return true;
      }
  return false;
}

}  // namespace

void go_to_level(int level) {
  context_mode = context_quiet_level_change;
  const int failed = change_level(level);
  context_mode = context_none;
  if (failed != 0) {
    std::fprintf(stderr, "fightsim: level %d does not load\n", level);
    std::exit(2);
  }
}

bool groups_on_way(int sx, int sy, int gx, int gy, std::vector<int> &way, std::vector<WayGroup> &groups) {
  groups.clear();
  way = tool_support::walk_way(sx, sy, gx, gy, tool_support::may_enter_opening_locks);
  if (way.empty()) return false;
  for (int i = 0; i < level_npc_capacity; ++i) {
    const LevelNpc &n = level_npcs[i];
    if (n.template_ == 0 || n.group_size <= 0) continue;
    int nearest = 1 << 20, at = 0;
    for (size_t k = 0; k < way.size(); ++k) {
      const int d = std::max(std::abs(walk_x(way[k]) - n.x), std::abs(walk_y(way[k]) - n.y));
      if (d < nearest) {
        nearest = d;
        at = static_cast<int>(k);
      }
    }
    if (nearest <= near_way) groups.push_back({n.x, n.y, nearest, at});
  }
  std::stable_sort(groups.begin(), groups.end(), [](const WayGroup &a, const WayGroup &b) { return a.step < b.step; });
  return true;
}

std::vector<int> steps_from(int x, int y) {
  return tool_support::walk_distances(x, y, tool_support::may_enter_opening_locks);
}

void print_groups_on_way(int level, int from_x, int from_y, int to_x, int to_y) {
  quiet_battles();
  make_party(party_profiles().front(), 1);
  go_to_level(level);
  int sx = from_x, sy = from_y, gx = to_x, gy = to_y;
  for (const WayEnds &w : way_ends)
    if (w.level == level) {
      if (sx < 0 && w.from_x >= 0) {
        sx = w.from_x;
        sy = w.from_y;
      }
      if (gx < 0 && w.to_x >= 0) {
        gx = w.to_x;
        gy = w.to_y;
      }
    }
  if (sx < 0 && !find_cell_of_kind(BLOCK_STAIRS_UP, sx, sy)) {
    std::printf("level %d: no stairs up\n", level);
    return;
  }
  if (gx < 0 && !find_cell_of_kind(BLOCK_STAIRS_DOWN, gx, gy))
    for (int i = 0; i < level_npc_capacity; ++i)
      if (level_npcs[i].template_ != 0 && level_npcs[i].talk_variant == 678) {
        gx = level_npcs[i].x;
        gy = level_npcs[i].y;
      }
  std::vector<int> way;
  std::vector<WayGroup> groups;
  if (!groups_on_way(sx, sy, gx, gy, way, groups)) {
    std::printf("level %d: no way from %d,%d to %d,%d\n", level, sx, sy, gx, gy);
    return;
  }
  std::printf("level %d: %zu steps from %d,%d to %d,%d\n", level, way.size() - 1, sx, sy, gx, gy);
  for (const WayGroup &g : groups) {
    const LevelNpc &n = level_npcs[person_at(g.x, g.y)];
    std::printf("  %d,%d %d steps off the way, %d of kind", n.x, n.y, g.off, n.group_size);
    for (int k = 0; k < n.group_size; ++k) std::printf(" %d", n.group[k]);
    std::printf("\n");
  }
}


bool first_cell_of_kind(int block_kind, int &x, int &y) { return find_cell_of_kind(block_kind, x, y); }

}  // namespace fightsim
