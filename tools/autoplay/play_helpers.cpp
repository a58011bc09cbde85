#include "autoplay/play_helpers.h"

#include <allegro.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "characters/party_position.h"
#include "inventory/trade_list.h"
#include "inventory_screen/inventory_screen.h"
#include "levels/level_state.h"
#include "map_turn/exploration_turn.h"
#include "map_turn/level_npcs.h"
#include "platform/device.h"
#include "talk/conversation.h"
#include "ui/palette_colours.h"
#include "world_data/block_names.h"
#include "world_data/tile_table.h"

namespace autoplay {

namespace {

constexpr int side = 96;

// Water, on the levels whose water no one wades.
bool deep_water(int b) {
  static const int water_levels[] = {0, 1, 4, 30, 31, 32, 33, 34, 57, 64, 67};
  if (b != block_water) return false;
  for (int l : water_levels)
    if (current_level == l) return true;
  return false;
}

// The signs and notes a step reads instead of entering.
bool sign(int b) {
  switch (b) {
    case block_signpost: case block_sign: case block_roadside_signpost: case block_indoor_sign:
    case block_cave_sign: case block_snow_sign: case block_desert_sign: case block_jungle_sign: return true;
    default: return false;
  }
}

// The grounds that burn or poison whoever steps on them (lava, burning
// coals, poisonous swamp): a way round them is taken when there is one.
bool harmful(int b) {
  return is_lava(b) || b == block_burning_liquid || b == block_poisonous_ground || b == block_poisonous_mire;
}
bool avoiding_harm = false;

// Where the people of the level stand, while a search runs: read once, as
// the search asks of every cell it reaches.
const std::vector<char> *occupied_cells = nullptr;

}  // namespace

bool harmful_ground(int x, int y) { return cell_in_bounds(x, y) && harmful(cell_block(x, y)); }

bool hidden_trap(int x, int y) {
  if (!cell_in_bounds(x, y)) return false;
  const int b = cell_block(x, y);
  return is_hidden_trap(b) || b == block_hidden_random_trap;
}

void step_keys(std::vector<int> &keys, int dx, int dy) {
  if (hidden_trap(party_x + dx, party_y + dy)) keys.push_back((KEY_S << 8) | 's');
  keys.push_back(step_scancode(dx, dy) << 8);
}

bool enterable(int x, int y) {
  const int b = cell_block(x, y);
  const bool door = blocks[b].kind == BLOCK_DOOR_CLOSED;
  if (b == block_level_exit || deep_water(b) || sign(b) || (blocks[b].impassable == 1 && !door)) return false;
  if (avoiding_harm && harmful(b)) return false;
  if (occupied_cells) return !(*occupied_cells)[x * side + y];
  return creature_at(x, y) == 0;
}

namespace {

std::vector<int> plain_distances_from(int x, int y) {
  std::vector<char> occupied(side * side, 0);
  for (const LevelNpc &n : level_npcs)
    if (cell_in_bounds(n.x, n.y)) occupied[n.x * side + n.y] = creature_at(n.x, n.y) != 0;
  occupied_cells = &occupied;
  std::vector<int> dist(side * side, -1);
  std::vector<int> todo{x * side + y};
  dist[todo[0]] = 0;
  for (size_t i = 0; i < todo.size(); ++i) {
    const int cx = todo[i] / side, cy = todo[i] % side;
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) {
        const int nx = cx + dx, ny = cy + dy;
        if ((!dx && !dy) || !cell_in_bounds(nx, ny) || dist[nx * side + ny] >= 0) continue;
        if (!enterable(nx, ny) && !(nx == party_x && ny == party_y)) continue;
        dist[nx * side + ny] = dist[todo[i]] + 1;
        todo.push_back(nx * side + ny);
      }
  }
  occupied_cells = nullptr;
  return dist;
}

// A way over harmful ground counts as longer than any way round it.
constexpr int harm_detour = side * side;

}  // namespace

std::vector<int> distances_from(int x, int y) {
  avoiding_harm = true;
  std::vector<int> dist = plain_distances_from(x, y);
  avoiding_harm = false;
  const std::vector<int> any = plain_distances_from(x, y);
  for (size_t i = 0; i < dist.size(); ++i)
    if (dist[i] < 0 && any[i] >= 0) dist[i] = any[i] + harm_detour;
  return dist;
}

namespace {

// Distances from the party outward over enterable cells; the target may be
// any cell (it is reached, not entered, when it is not enterable).
std::vector<int> distances_from_party() { return distances_from(party_x, party_y); }

}  // namespace

bool dry_wild_land(int x, int y) {
  static const int open_land[] = {0, 2, 33, 62, 130};
  const int b = cell_block(x, y);
  for (int l : open_land)
    if (b == l) return true;
  return false;
}

int step_scancode(int dx, int dy) {
  static const int pad[3][3] = {{KEY_7_PAD, KEY_4_PAD, KEY_1_PAD},
                                {KEY_8_PAD, 0, KEY_2_PAD},
                                {KEY_9_PAD, KEY_6_PAD, KEY_3_PAD}};
  return pad[dx + 1][dy + 1];
}

namespace {

bool marsh(int x, int y) {
  const char *name = blocks[cell_block(x, y)].name;
  return name && std::strncmp(name, "Marsh", 5) == 0;
}

bool first_step(int tx, int ty, int &dx, int &dy, bool dry);

// The first step round harmful ground where there is a way round, else
// over it.
bool first_step_round_harm(int tx, int ty, int &dx, int &dy, bool dry) {
  avoiding_harm = true;
  const bool safe = first_step(tx, ty, dx, dy, dry);
  avoiding_harm = false;
  return safe || first_step(tx, ty, dx, dy, dry);
}

}  // namespace

bool first_step_toward(int tx, int ty, int &dx, int &dy) { return first_step_round_harm(tx, ty, dx, dy, false); }

bool first_dry_step_toward(int tx, int ty, int &dx, int &dy) { return first_step_round_harm(tx, ty, dx, dy, true); }

namespace {

bool first_step(int tx, int ty, int &dx, int &dy, bool dry) {
  if (!cell_in_bounds(tx, ty) || (tx == party_x && ty == party_y)) return false;
  // The way back from the target to the party, over enterable cells.
  std::vector<int> from(side * side, -1);
  std::vector<int> todo{tx * side + ty};
  from[todo[0]] = todo[0];
  for (size_t i = 0; i < todo.size(); ++i) {
    const int cx = todo[i] / side, cy = todo[i] % side;
    for (int ddx = -1; ddx <= 1; ++ddx)
      for (int ddy = -1; ddy <= 1; ++ddy) {
        const int nx = cx + ddx, ny = cy + ddy;
        if ((!ddx && !ddy) || !cell_in_bounds(nx, ny) || from[nx * side + ny] >= 0) continue;
        const bool party = nx == party_x && ny == party_y;
        if (!party && (!enterable(nx, ny) || (dry && marsh(nx, ny)))) continue;
        from[nx * side + ny] = todo[i];
        if (party) {
          dx = cx - party_x;
          dy = cy - party_y;
          return true;
        }
        todo.push_back(nx * side + ny);
      }
  }
  return false;
}

}  // namespace

int list_row_of_slot(int slot) {
  for (int r = 0; r < trade_list_count && r < trade_list_capacity && slot >= 0; ++r)
    if (trade_list[r].name[0] && trade_list[r].x == slot) return r;
  return -1;
}

void send(std::vector<int> &keys, int scancode, int character) { keys.push_back((scancode << 8) | character); }

bool cursor_on_row(std::vector<int> &keys, int row) {
  if (list_cursor < row) send(keys, KEY_DOWN, 0);
  else if (list_cursor > row) send(keys, KEY_UP, 0);
  else return true;
  return false;
}

bool reachable_neighbour(int x, int y, int &nx, int &ny) {
  const std::vector<int> dist = distances_from_party();
  int best = -1;
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy) {
      const int cx = x + dx, cy = y + dy;
      if ((!dx && !dy) || !cell_in_bounds(cx, cy)) continue;
      const int d = dist[cx * side + cy];
      if (d < 0 || (best >= 0 && d >= best)) continue;
      best = d;
      nx = cx;
      ny = cy;
    }
  return best >= 0;
}

bool way_out_step(int &dx, int &dy, bool &leaves) {
  const std::vector<int> dist = distances_from_party();
  int best = -1, bx = 0, by = 0, out_dx = 0, out_dy = 0;
  for (int x = 0; x < side; ++x)
    for (int y = 0; y < side; ++y) {
      const int d = dist[x * side + y];
      if (d < 0) continue;
      // From this cell a step leaves: over the map's edge, or onto a way out.
      int sx = 0, sy = 0;
      bool out = false;
      if (x == 0 || y == 0 || x == side - 1 || y == side - 1) {
        sx = x == 0 ? -1 : x == side - 1 ? 1 : 0;
        sy = y == 0 ? -1 : y == side - 1 ? 1 : 0;
        out = true;
      }
      for (int ddx = -1; ddx <= 1 && !out; ++ddx)
        for (int ddy = -1; ddy <= 1 && !out; ++ddy)
          if ((ddx || ddy) && cell_in_bounds(x + ddx, y + ddy) && cell_block(x + ddx, y + ddy) == block_level_exit) {
            sx = ddx;
            sy = ddy;
            out = true;
          }
      if (!out || (best >= 0 && d >= best)) continue;
      best = d;
      bx = x;
      by = y;
      out_dx = sx;
      out_dy = sy;
    }
  if (best < 0) return false;
  if (best == 0) {
    dx = out_dx;
    dy = out_dy;
    leaves = true;
    return true;
  }
  leaves = false;
  return first_step_toward(bx, by, dx, dy);
}

std::map<int, int> talk_jumps() {
  std::map<int, int> jumps;
  FILE *f = std::fopen("tamv.tmp", "r");
  if (!f) return jumps;
  char line[512];
  while (std::fgets(line, sizeof line, f)) {
    int node = 0, jump = 0;
    if (std::sscanf(line, "Goto%d=%d", &node, &jump) == 2) jumps[node] = jump;
  }
  std::fclose(f);
  return jumps;
}

}  // namespace autoplay
