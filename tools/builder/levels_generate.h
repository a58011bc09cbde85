// Seeded generators for the bulk of a level: caves and room-and-corridor
// dungeons. The same seed always gives the same grid.
#pragma once

#include <cstdint>

struct LevelGrid {
  uint32_t cell[96][96];  // [x][y]
};

struct CaveParams {
  uint32_t seed;
  int floor, wall;
  int open_percent = 45;
  int smooth_rounds = 5;
};
struct DungeonParams {
  uint32_t seed;
  int floor, wall;
  int door = -1;
  int rooms = 12;
  int min_side = 4;
  int max_side = 11;
};

void generate_cave(LevelGrid &grid, const CaveParams &p);
void generate_dungeon(LevelGrid &grid, const DungeonParams &p);
// Cells holding `on` become `block` with the chance percent / 100.
void scatter_blocks(LevelGrid &grid, uint32_t seed, int block, int percent, int on);
// A one-cell path from (x1,y1) along x to x2, then along y to y2.
void carve_path(LevelGrid &grid, int x1, int y1, int x2, int y2, int block);
