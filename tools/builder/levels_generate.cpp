/*
 * Fills a 96 by 96 grid of block numbers from a seed, or edits one in place. A cave starts as
 * random noise, is smoothed over several rounds and is then cut down to its largest connected
 * hollow; a dungeon places rooms that keep apart and joins them in order of placement. Both
 * generators overwrite the whole grid, so scattering and path carving belong after them. Random
 * draws come from a Dice local to the call, which makes the number and order of draws part of the
 * result.
 */
#include "levels_generate.h"

#include <cstdlib>
#include <vector>

namespace {

// A small generator of the builder's own, so levels do not change when the
// game's dice change.
struct Dice {
  uint32_t state;
  // Shifts and xors of zero give zero again, so the added constant is what gets seed 0 moving.
  explicit Dice(uint32_t seed) : state(seed * 2654435761u + 0x9e3779b9u) {}
  uint32_t next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  }
  // A bound of zero or less gives 0 without using up a draw.
  int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<uint32_t>(n)); }
};

void fill(LevelGrid &g, int block) {
  for (auto &col : g.cell)
    for (uint32_t &c : col) c = block;
}

int edge(int x, int y) { return x == 0 || y == 0 || x == 95 || y == 95; }

}  // namespace

void generate_cave(LevelGrid &g, const CaveParams &p) {
  Dice dice(p.seed);
  static bool open[96][96], next[96][96];
  // Border cells fail the first test and take no roll, so swapping the two tests would change the
  // cave a seed gives.
  for (int x = 0; x < 96; ++x)
    for (int y = 0; y < 96; ++y) open[x][y] = !edge(x, y) && dice.below(100) < p.open_percent;
  for (int round = 0; round < p.smooth_rounds; ++round) {
    for (int x = 0; x < 96; ++x)
      for (int y = 0; y < 96; ++y) {
        // Counts the cell itself as well as its neighbours, and anything off the grid as rock. An
        // open cell survives four rock neighbours, while a closed one opens with at most three.
        int rock = 0;
        for (int dx = -1; dx <= 1; ++dx)
          for (int dy = -1; dy <= 1; ++dy) {
            int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx > 95 || ny > 95 || !open[nx][ny]) ++rock;
          }
        next[x][y] = !edge(x, y) && rock < 5;
      }
    for (int x = 0; x < 96; ++x)
      for (int y = 0; y < 96; ++y) open[x][y] = next[x][y];
  }
  // Keep only the largest hollow so every floor cell can be reached.
  static int region[96][96];
  for (auto &col : region)
    for (int &r : col) r = -1;
  int best = -1, best_size = 0, regions = 0;
  std::vector<int> stack;
  for (int x = 0; x < 96; ++x)
    for (int y = 0; y < 96; ++y) {
      if (!open[x][y] || region[x][y] != -1) continue;
      int size = 0;
      stack.assign(1, x * 96 + y);
      // Marked when pushed, not when popped, so a cell enters the stack once and size counts it
      // once.
      region[x][y] = regions;
      while (!stack.empty()) {
        int c = stack.back();
        stack.pop_back();
        ++size;
        int cx = c / 96, cy = c % 96;
        const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto &s : d) {
          int nx = cx + s[0], ny = cy + s[1];
          if (nx < 0 || ny < 0 || nx > 95 || ny > 95 || !open[nx][ny] || region[nx][ny] != -1) continue;
          region[nx][ny] = regions;
          stack.push_back(nx * 96 + ny);
        }
      }
      if (size > best_size) {
        best_size = size;
        best = regions;
      }
      ++regions;
    }
  // With no open cell at all, best stays -1 and equals every region mark; the open test then keeps
  // the grid solid wall.
  for (int x = 0; x < 96; ++x)
    for (int y = 0; y < 96; ++y) g.cell[x][y] = (open[x][y] && region[x][y] == best) ? p.floor : p.wall;
}

void generate_dungeon(LevelGrid &g, const DungeonParams &p) {
  Dice dice(p.seed);
  fill(g, p.wall);
  struct Room {
    int x, y, w, h;
  };
  std::vector<Room> rooms;
  int lo = p.min_side < 2 ? 2 : p.min_side;
  int hi = p.max_side < lo ? lo : p.max_side;
  for (int attempt = 0; attempt < 400 && static_cast<int>(rooms.size()) < p.rooms; ++attempt) {
    Room r{0, 0, lo + dice.below(hi - lo + 1), lo + dice.below(hi - lo + 1)};
    // For a width of 11 this gives x from 1 to 83, so the last column is at most 93 and the border
    // is left alone.
    r.x = 1 + dice.below(94 - r.w);
    r.y = 1 + dice.below(94 - r.h);
    bool clash = false;
    // Demands two free cells between rooms on at least one axis. A room on columns 10 to 14 has x
    // + w = 15: a new one at x = 16 clashes, at 17 it passes.
    for (const Room &o : rooms)
      if (r.x - 1 <= o.x + o.w && o.x - 1 <= r.x + r.w && r.y - 1 <= o.y + o.h && o.y - 1 <= r.y + r.h)
        clash = true;
    if (clash) continue;
    rooms.push_back(r);
    for (int x = r.x; x < r.x + r.w; ++x)
      for (int y = r.y; y < r.y + r.h; ++y) g.cell[x][y] = p.floor;
  }
  auto inside = [&](int x, int y) {
    for (const Room &r : rooms)
      if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) return true;
    return false;
  };
  for (std::size_t i = 1; i < rooms.size(); ++i) {
    const Room &a = rooms[i - 1];
    const Room &b = rooms[i];
    int x1 = a.x + a.w / 2, y1 = a.y + a.h / 2, x2 = b.x + b.w / 2, y2 = b.y + b.h / 2;
    int x = x1, y = y1;
    bool was_inside = true;
    int last_x = x, last_y = y;
    // A door where the corridor leaves a room and where it meets the next.
    auto step = [&](int cx, int cy) {
      bool in = inside(cx, cy);
      if (!in) g.cell[cx][cy] = (p.door >= 0 && was_inside) ? p.door : p.floor;
      // The entry is only known one step late, so the door goes on the cell before. Walking right
      // from columns 10 to 14 into a room at 20 puts doors at 15 and 19.
      if (in && !was_inside && p.door >= 0) g.cell[last_x][last_y] = p.door;
      was_inside = in;
      last_x = cx;
      last_y = cy;
    };
    while (x != x2) {
      x += x2 > x ? 1 : -1;
      step(x, y);
    }
    while (y != y2) {
      y += y2 > y ? 1 : -1;
      step(x, y);
    }
  }
  for (int x = 0; x < 96; ++x)
    for (int y = 0; y < 96; ++y)
      if (edge(x, y)) g.cell[x][y] = p.wall;
}

void scatter_blocks(LevelGrid &g, uint32_t seed, int block, int percent, int on) {
  Dice dice(seed);
  for (int x = 0; x < 96; ++x)
    for (int y = 0; y < 96; ++y) {
      // Rolled even for cells that do not match, so a cell's roll depends on the seed and its
      // position, not on the grid's contents.
      int roll = dice.below(100);
      if (static_cast<int>(g.cell[x][y]) == on && roll < percent) g.cell[x][y] = block;
    }
}

void carve_path(LevelGrid &g, int x1, int y1, int x2, int y2, int block) {
  auto put = [&](int x, int y) {
    if (x >= 0 && y >= 0 && x < 96 && y < 96) g.cell[x][y] = block;
  };
  int x = x1, y = y1;
  put(x, y);
  while (x != x2) {
    x += x2 > x ? 1 : -1;
    put(x, y);
  }
  while (y != y2) {
    y += y2 > y ? 1 : -1;
    put(x, y);
  }
}
