// The battlefield's squares: the terrain grid, who stands where, which
// squares a creature may enter, and finding a free square near a point.
// Every query answers "not free" or "nobody" for a square off the field and
// reads no entry outside the grid.
#pragma once

#include <cstdint>

#include "world/block_names.h"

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

// Square (x, y) is entry x * 58 + y. Not saved.
extern uint16_t battle_grid[battle_grid_stride * battle_grid_stride];

inline int battle_square_index(int x, int y) { return x * battle_grid_stride + y; }
inline int on_battlefield(int x, int y) { return x >= 0 && x < battle_field_side && y >= 0 && y < battle_field_side; }

struct Square {
  int32_t x;
  int32_t y;
};
constexpr Square no_square = {-1, -1};

// The tile on a square; tile_outside_level for a square outside the stored grid.
int battle_tile_at(int x, int y);
// The Block record's movement word of the tile there: 0 when creatures may stand on it.
int tile_blocks_movement(int x, int y);
int tile_stops_missiles(int x, int y);

int is_square_free(int x, int y, int check_creatures);
// A living creature covering the square other than excluded (-1 excludes
// nobody); the highest index wins; -1 for none.
int battle_creature_at(int x, int y, int excluded);
// battle_creature_at(x, y, -1) for every square of the side x side box from
// (x0, y0), in one pass over the creatures: found[(x - x0) * side + y - y0].
void creatures_in_box(int x0, int y0, int side, int *found);
int is_square_occupied(int x, int y);
// 1 water, 2 burning liquid, 0 other ground.
int water_depth_at(int x, int y);
int suits_water_bound_mover(int x, int y, int water_bound);

enum EnterAnswer { enter_allowed = 0, enter_blocked = 1, enter_occupied = 2 };
int can_enter_square(int x, int y, int creature);

// Writes the tile and clears the square's marks; the caller redraws the background.
void set_battle_tile(int x, int y, int tile);
int is_creature_square_valid(int creature);
// The nearest of 80 random samples (260 with more_samples 1) that is free,
// seen and not tile 17 or 36; then the nearest such square of the whole
// field; no_square when the field has none.
Square find_free_square_near(int x, int y, int more_samples);
// Random single steps until the creature's square is valid; after the
// steps run out, the nearest valid square. 0 when none exists (it stays).
int random_free_square_near(int creature);
void scatter_party_members();
// Sets flee_x, flee_y and attack_mode (fleeing, or civilian when no edge square will do).
void find_flee_square(int creature);

// Numpad directions: 1..4, 6..9, y growing downwards.
Square square_in_direction(int x, int y, int direction);
// The numpad direction from one square to another, 4 for the same square.
int direction_between(int x0, int y0, int x1, int y1);
// The program's key code of a numpad direction (327 .. 337).
int direction_key_code(int direction);

void reset_battle_grid();
