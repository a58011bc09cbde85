// The turn on the map's part of the game's state (see base/base_state.h).
#pragma once

#include <cstdint>

#include "levels/level_records.h"

constexpr int follower_capacity = 10;

struct map_turn_state_record {
  // The people who follow the party through a change of level.
  LevelNpc followers[follower_capacity]{};
  int32_t follower_count = 0;
  // The slot the level people's turn is handling.
  int32_t current_npc = 0;
  // The slot of the level person met on a world map.
  int32_t world_encounter_slot = 0;
  int32_t mercenary_selection = 0;
  // The member choose_party_member highlights first.
  int16_t last_chosen_member = 0;
};
extern map_turn_state_record map_turn_state;

inline constexpr auto &followers = map_turn_state.followers;
inline constexpr auto &follower_count = map_turn_state.follower_count;
inline constexpr auto &current_npc = map_turn_state.current_npc;
inline constexpr auto &world_encounter_slot = map_turn_state.world_encounter_slot;
inline constexpr auto &mercenary_selection = map_turn_state.mercenary_selection;
inline constexpr auto &last_chosen_member = map_turn_state.last_chosen_member;

// The followers, the turn's slots and the member last chosen as a fresh
// process has them.
void reset_map_turn_state();
