// Test support: the party's sight as the rules read, step by step over
// doubles and tested cells, with no care for speed, to hold the game's
// update against: on one cell, or on both grids whole.
#pragma once

#include <cstdint>
#include <vector>

#include "levels/level_state.h"
#include "world_data/tile_table.h"

namespace test {

struct SightModel {
  std::vector<uint8_t> seen = std::vector<uint8_t>(97 * 97, 0);
  static int open(int x, int y) { return cell_in_bounds(x, y) && blocks[cell_block(x, y)].sight_passes != 0; }
  void mark(int x, int y) {
    if (cell_in_bounds(x, y)) seen[cell_index(x, y)] = 1;
  }
  void sides(int x, int y, int d) {
    mark(x, y);
    if (d == 4 || d == 6) mark(x, y - 1), mark(x, y + 1);
    if (d == 8 || d == 2) mark(x + 1, y), mark(x - 1, y);
    if (d == 7) mark(x + 1, y), mark(x, y + 1);
    if (d == 9) mark(x - 1, y), mark(x, y + 1);
    if (d == 1) mark(x + 1, y), mark(x, y - 1);
    if (d == 3) mark(x - 1, y), mark(x, y - 1);
  }
  // The block around the party; unless `block_only`, the near cross and the
  // sixteen rays, which go on only when `lit`.
  void look(int px, int py, int lit, bool block_only = false) {
    for (int x = px - 1; x <= px + 1; ++x)
      for (int y = py - 1; y <= py + 1; ++y) mark(x, y);
    if (block_only) return;
    if (open(px - 1, py) && px >= 2) mark(px - 2, py), mark(px - 2, py - 1), mark(px - 2, py + 1);
    if (open(px + 1, py) && px <= 93) mark(px + 2, py), mark(px + 2, py - 1), mark(px + 2, py + 1);
    if (open(px, py - 1) && py >= 2) mark(px, py - 2), mark(px - 1, py - 2), mark(px + 1, py - 2);
    if (open(px, py + 1) && py <= 93) mark(px, py + 2), mark(px - 1, py + 2), mark(px + 1, py + 2);
    const int dx[8] = {-1, 1, 0, 0, 1, -1, 1, -1}, dy[8] = {0, 0, 1, -1, 1, 1, -1, -1};
    const int dir[8] = {4, 6, 2, 8, 3, 1, 9, 7};
    for (int r = 0; r < 8; ++r)
      for (int k = 1, x = px, y = py; k <= 5; ++k) {
        x += dx[r], y += dy[r];
        sides(x, y, dir[r]);
        if (!open(x, y) || !lit) break;
      }
    const double ray[8][5] = {{0, 0, 1, 0.5, 6},       {0, 0, 0.5, 1, 2},   {0, 0, -1, 0.5, 6},
                              {0.5, 0.5, -0.5, 1, 2},  {0.5, 0.5, -0.5, -1, 8}, {0, 0, -1, -0.5, 6},
                              {0, 0, 0.5, -1, 8},      {0.5, 0.5, 1, -0.5, 6}};
    for (const auto &q : ray) {
      double fx = px + q[0], fy = py + q[1];
      for (int k = 1; k <= 5; ++k) {
        fx += q[2], fy += q[3];
        const int x = static_cast<int>(fx), y = static_cast<int>(fy);
        if (!open(x, y) || !lit) break;
        sides(x, y, static_cast<int>(q[4]));
      }
    }
  }
  // What an update does to both grids: the 20 x 20 window of `visible`
  // cleared, then every seen cell set in both.
  void update(uint16_t *visible, uint16_t *explored, int px, int py) const {
    for (int x = px - 10; x <= px + 9; ++x)
      for (int y = py - 10; y <= py + 9; ++y)
        if (cell_in_bounds(x, y)) visible[cell_index(x, y)] = 0;
    for (int i = 0; i < 97 * 97; ++i)
      if (seen[i]) visible[i] = explored[i] = 1;
  }
};

}  // namespace test
