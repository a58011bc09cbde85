#include "support/map_walker.h"

#include <allegro.h>

#include <functional>
#include <queue>
#include <utility>

#include "levels/level_state.h"
#include "levels/world_maps.h"
#include "map_turn/exploration_turn.h"
#include "map_turn/party_step.h"
#include "world_data/block_names.h"
#include "world_data/tile_table.h"

namespace tool_support {

namespace {

// What a step onto the cell meets; a way out of the level counts as a wall,
// as a step there leaves the level.
int step_meets(int x, int y) {
  if (!cell_in_bounds(x, y)) return step_stopped;
  const int b = cell_block(x, y);
  return b == block_level_exit ? step_stopped : step_onto_block(current_level, b);
}

}  // namespace

bool may_stand(int x, int y) {
  const int meets = step_meets(x, y);
  return meets == step_goes_on || meets == step_walks_through;
}

bool may_enter(int x, int y) { return may_stand(x, y) || step_meets(x, y) == step_opens_door; }

bool may_enter_opening_locks(int x, int y) { return may_enter(x, y) || step_meets(x, y) == step_tries_lock; }

bool harmful_ground(int x, int y) {
  if (!cell_in_bounds(x, y)) return false;
  const int b = cell_block(x, y);
  return is_lava(b) || b == block_burning_liquid || b == block_poisonous_ground || b == block_poisonous_mire;
}

namespace {

std::vector<int> plain_distances(int x, int y, const CellTest &enter) {
  std::vector<int> dist(walk_cells, -1);
  if (!cell_in_bounds(x, y)) return dist;
  std::vector<int> todo{walk_cell(x, y)};
  dist[todo[0]] = 0;
  for (size_t i = 0; i < todo.size(); ++i) {
    const int cx = walk_x(todo[i]), cy = walk_y(todo[i]);
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) {
        const int nx = cx + dx, ny = cy + dy;
        if ((!dx && !dy) || !cell_in_bounds(nx, ny) || dist[walk_cell(nx, ny)] >= 0 || !enter(nx, ny)) continue;
        dist[walk_cell(nx, ny)] = dist[todo[i]] + 1;
        todo.push_back(walk_cell(nx, ny));
      }
  }
  return dist;
}

// The test with harmful ground left out.
CellTest unharmed(const CellTest &enter) {
  return [&enter](int x, int y) { return !harmful_ground(x, y) && enter(x, y); };
}

// The way back from the target: a walk outward from (tx, ty) until it
// reaches (x, y), each cell noting the cell it was reached from.
std::vector<int> plain_way(int x, int y, int tx, int ty, const CellTest &enter) {
  if (!cell_in_bounds(x, y) || !cell_in_bounds(tx, ty) || (x == tx && y == ty)) return {};
  std::vector<int> from(walk_cells, -1);
  std::vector<int> todo{walk_cell(tx, ty)};
  from[todo[0]] = todo[0];
  for (size_t i = 0; i < todo.size(); ++i) {
    const int cx = walk_x(todo[i]), cy = walk_y(todo[i]);
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) {
        const int nx = cx + dx, ny = cy + dy;
        if ((!dx && !dy) || !cell_in_bounds(nx, ny) || from[walk_cell(nx, ny)] >= 0) continue;
        const bool start = nx == x && ny == y;
        if (!start && !enter(nx, ny)) continue;
        from[walk_cell(nx, ny)] = todo[i];
        if (!start) {
          todo.push_back(walk_cell(nx, ny));
          continue;
        }
        std::vector<int> way{walk_cell(x, y)};
        for (int c = todo[i]; c != from[c]; c = from[c]) way.push_back(c);
        way.push_back(walk_cell(tx, ty));
        return way;
      }
  }
  return {};
}

// On a world map a walker keeps to the roads, where only travellers and
// bandits are met, and seldom: a step off them counts as this many on them.
constexpr int off_road_steps = 3;

int step_cost(int cell) {
  return blocks[cell_block(walk_x(cell), walk_y(cell))].kind == BLOCK_WORLD_TERRAIN ? 1 : off_road_steps;
}

// The cheapest way by step_cost, found outward from the target as
// plain_way's is.
std::vector<int> road_way(int x, int y, int tx, int ty, const CellTest &enter) {
  if (!cell_in_bounds(x, y) || !cell_in_bounds(tx, ty) || (x == tx && y == ty)) return {};
  const int start = walk_cell(x, y), target = walk_cell(tx, ty);
  std::vector<int> cost(walk_cells, -1), toward(walk_cells, -1);
  using Entry = std::pair<int, int>;  // the cost so far, the cell
  std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> todo;
  cost[target] = 0;
  toward[target] = target;
  todo.push({0, target});
  while (!todo.empty()) {
    const auto [c, cell] = todo.top();
    todo.pop();
    if (c != cost[cell]) continue;
    if (cell == start) {
      std::vector<int> way;
      for (int w = start; w != target; w = toward[w]) way.push_back(w);
      way.push_back(target);
      return way;
    }
    const int cx = walk_x(cell), cy = walk_y(cell);
    const int through = c + step_cost(cell);  // a step from a neighbour onto this cell
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) {
        const int nx = cx + dx, ny = cy + dy;
        if ((!dx && !dy) || !cell_in_bounds(nx, ny)) continue;
        const int n = walk_cell(nx, ny);
        if (n != start && !enter(nx, ny)) continue;
        if (cost[n] >= 0 && cost[n] <= through) continue;
        cost[n] = through;
        toward[n] = cell;
        todo.push({through, n});
      }
  }
  return {};
}

}  // namespace

std::vector<int> walk_distances(int x, int y, const CellTest &enter, int keep_x, int keep_y) {
  const CellTest kept = [&](int cx, int cy) { return (cx == keep_x && cy == keep_y) || enter(cx, cy); };
  const CellTest kept_unharmed = [&](int cx, int cy) {
    return (cx == keep_x && cy == keep_y) || (!harmful_ground(cx, cy) && enter(cx, cy));
  };
  std::vector<int> dist = plain_distances(x, y, kept_unharmed);
  const std::vector<int> any = plain_distances(x, y, kept);
  for (int i = 0; i < walk_cells; ++i)
    if (dist[i] < 0 && any[i] >= 0) dist[i] = any[i] + harm_detour;
  return dist;
}

std::vector<int> walk_way(int x, int y, int tx, int ty, const CellTest &enter) {
  const auto way_by = is_world_map_level(current_level) ? road_way : plain_way;
  std::vector<int> way = way_by(x, y, tx, ty, unharmed(enter));
  return way.empty() ? way_by(x, y, tx, ty, enter) : way;
}

bool first_step(int x, int y, int tx, int ty, const CellTest &enter, int &dx, int &dy) {
  const std::vector<int> way = walk_way(x, y, tx, ty, enter);
  if (way.size() < 2) return false;
  dx = walk_x(way[1]) - x;
  dy = walk_y(way[1]) - y;
  return true;
}

int step_scancode(int dx, int dy) {
  static const int pad[3][3] = {{KEY_7_PAD, KEY_4_PAD, KEY_1_PAD},
                                {KEY_8_PAD, 0, KEY_2_PAD},
                                {KEY_9_PAD, KEY_6_PAD, KEY_3_PAD}};
  return pad[dx + 1][dy + 1];
}

}  // namespace tool_support
