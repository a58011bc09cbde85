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
#include "support/map_walker.h"
#include "talk/conversation.h"
#include "ui/palette_colours.h"
#include "world_data/block_names.h"
#include "world_data/tile_table.h"

namespace autoplay {

namespace {

using tool_support::walk_cell;

// Where the people of the level stand, while a search runs: read once, as
// the search asks of every cell it reaches. A peaceful person is marked
// apart: one out of the party's sight stands still (a guard in a doorway,
// say) till the party comes into view of him.
constexpr char someone_there = 1, peaceful_there = 2;
std::vector<char> occupied_cells() {
  std::vector<char> occupied(tool_support::walk_cells, 0);
  for (const LevelNpc &n : level_npcs)
    if (cell_in_bounds(n.x, n.y) && creature_at(n.x, n.y) != 0)
      occupied[walk_cell(n.x, n.y)] = n.state == NPC_PEACEFUL ? peaceful_there : someone_there;
  return occupied;
}

bool marsh(int x, int y) {
  const char *name = blocks[cell_block(x, y)].name;
  return name && std::strncmp(name, "Marsh", 5) == 0;
}

// The first step over the cells a step enters and nobody stands on; off
// the marsh too when dry. Where only peaceful people bar every way, the
// party walks on toward them (they step aside once they see it), and
// stops short of a step onto one.
bool first_step(int tx, int ty, int &dx, int &dy, bool dry) {
  const std::vector<char> occupied = occupied_cells();
  const auto way = [&](bool past_peaceful) {
    return tool_support::first_step(party_x, party_y, tx, ty, [&](int x, int y) {
      const char there = occupied[walk_cell(x, y)];
      return tool_support::may_enter(x, y) && (!there || (past_peaceful && there == peaceful_there)) &&
             !(dry && marsh(x, y));
    }, dx, dy);
  };
  if (way(false)) return true;
  return way(true) && !occupied[walk_cell(party_x + dx, party_y + dy)];
}

}  // namespace

bool harmful_ground(int x, int y) { return tool_support::harmful_ground(x, y); }

bool hidden_trap(int x, int y) {
  if (!cell_in_bounds(x, y)) return false;
  const int b = cell_block(x, y);
  return is_hidden_trap(b) || b == block_hidden_random_trap;
}

void step_keys(std::vector<int> &keys, int dx, int dy) {
  if (hidden_trap(party_x + dx, party_y + dy)) keys.push_back((KEY_S << 8) | 's');
  keys.push_back(step_scancode(dx, dy) << 8);
}

bool enterable(int x, int y) { return tool_support::may_enter(x, y) && creature_at(x, y) == 0; }

std::vector<int> distances_from(int x, int y) {
  const std::vector<char> occupied = occupied_cells();
  return tool_support::walk_distances(x, y, [&](int cx, int cy) {
    return tool_support::may_enter(cx, cy) && !occupied[walk_cell(cx, cy)];
  }, party_x, party_y);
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

int step_scancode(int dx, int dy) { return tool_support::step_scancode(dx, dy); }

bool first_step_toward(int tx, int ty, int &dx, int &dy) { return first_step(tx, ty, dx, dy, false); }

bool first_dry_step_toward(int tx, int ty, int &dx, int &dy) { return first_step(tx, ty, dx, dy, true); }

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
      const int d = dist[walk_cell(cx, cy)];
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
  constexpr int side = tool_support::walk_side;
  for (int x = 0; x < side; ++x)
    for (int y = 0; y < side; ++y) {
      const int d = dist[walk_cell(x, y)];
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
