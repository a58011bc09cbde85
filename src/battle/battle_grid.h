// The battlefield's squares: who stands where, which squares a creature may
// enter, and finding a free square near a point (the terrain grid itself is
// bodies/battlefield_terrain.h).
// Every query answers "not free" or "nobody" for a square off the field and
// reads no entry outside the grid.
#pragma once

#include <cstdint>

#include "bodies/battlefield_terrain.h"

struct Square {
  int32_t x;
  int32_t y;
};
constexpr Square no_square = {-1, -1};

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

