// The battlefield's terrain: the grid of tiles the battle is fought on and
// the plain reads of a square's tile, which the footing of a body (in
// water, on mud) needs below the battle's rules.
#pragma once

#include <cstdint>

#include "world_data/block_names.h"

constexpr int battle_grid_stride = 58;  // squares per column as stored
constexpr int battle_field_side = 54;   // squares 0..53 are played
constexpr int battle_built_side = 56;   // the builders write squares 0..55
constexpr int battle_block_side = 6;    // one level cell is 6 x 6 squares
constexpr int battle_square_pixels = 32;  // a square is 32 x 32 pixels on the battle view
constexpr int battle_blocks = 9;        // 9 x 9 cells around the party
constexpr int rippled_away_square = -100;  // Reality Ripple keeps a creature on (-100, -100), off the field

// Terrain tiles (Block ids) with a rule of their own in battle, named for that
// rule.
constexpr int tile_water = block_water;
constexpr int tile_outside_level = block_level_exit;
constexpr int tile_giving_light = block_lit_table;
constexpr int tile_never_chosen = block_bed;
constexpr int tile_ice = block_slippery_ice;
constexpr int tile_burning_liquid = block_burning_liquid;
constexpr int tile_mud = block_mud;

// battle_grid, square (x, y) at entry x * 58 + y, is in the state record
// (bodies/bodies_state.h). Not saved.

inline int battle_square_index(int x, int y) { return x * battle_grid_stride + y; }
inline int on_battlefield(int x, int y) { return x >= 0 && x < battle_field_side && y >= 0 && y < battle_field_side; }

// The tile on a square; tile_outside_level for a square outside the stored grid.
int battle_tile_at(int x, int y);
// 1 water, 2 burning liquid, 0 other ground.
int water_depth_at(int x, int y);

#include "bodies/bodies_state.h"
