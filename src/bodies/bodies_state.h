// The bodies' part of the game's state (see base/base_state.h): the battle
// creature table and the battlefield's terrain grid.
#pragma once

#include <cstdint>

#include "bodies/battle_creatures.h"
#include "bodies/battlefield_terrain.h"

struct bodies_state_record {
  BattleCreature battle_creatures[battle_creature_capacity]{};
  // Records in use: 8 for the party, then the enemies, then every creature that joined.
  int32_t battle_creature_count = 0;
  // The record whose turn it is (no_active_creature while a cursor or a flash
  // is shown). The battle sets it; the inventory screen's rules read it.
  int32_t active_creature = 0;
  // Square (x, y) is entry x * 58 + y. Not saved.
  uint16_t battle_grid[battle_grid_stride * battle_grid_stride]{};
};
extern bodies_state_record bodies_state;

inline constexpr auto &battle_creatures = bodies_state.battle_creatures;
inline constexpr auto &battle_creature_count = bodies_state.battle_creature_count;
inline constexpr auto &active_creature = bodies_state.active_creature;
inline constexpr auto &battle_grid = bodies_state.battle_grid;

// Every record cleared (clear_battle_creature), the count and
// active_creature 0, the grid empty. The pictures are the view's and no game
// state: the records keep them for the battle's reset, which lets the view
// release them.
void reset_bodies_state();
