// The people of the current level: creating, finding and attacking them,
// taking followers along through level changes, and the town guards.
#pragma once

#include <cstdint>

#include "levels/level_records.h"

// Behaviour states of a person.
enum NpcState : int32_t {
  NPC_PEACEFUL = 0,
  NPC_HOSTILE = 1,
  NPC_WAITING = 2,
  NPC_FOLLOWING = 3,
  NPC_COMING_TO_TALK = 4,
  NPC_HOSTILE_STATIONARY = 5,
};

constexpr int32_t parked_cell = -99;
constexpr int party_as_npc = 500;  // creatures_adjacent's index for the party

// level_alarm is the world's state (levels/world_state.h); the followers
// and current_npc are the turn's (map_turn/map_turn_state.h).
#include "levels/world_state.h"
#include "map_turn/map_turn_state.h"

int spawn_level_creature(int battle_kind, int template_kind, int x, int y, int state);
void init_npc_from_template(int slot, int template_kind);
void place_follower(const LevelNpc &record, int x, int y);
void collect_followers();
void place_followers();
int creature_at(int x, int y);
int find_creature_of_type(int template_kind);
int creatures_adjacent(int a, int b);
int creature_visible(int index);
int creature_in_sight_except(int index);
int hostile_creature_in_sight();
int distance_to_creature(int index);
int cell_is_free(int x, int y);
void move_creature_to_free_neighbour(int index, int x, int y);
void transform_creatures(int from, int to, int new_state);
struct CellPoint {
  int x;
  int y;
};
CellPoint random_point_near(int x, int y, int radius);
void attack_at(int x, int y);
void set_guard_hostility(int mode);
void calm_town_guards();
int current_isle_map();

// The keypad direction from which a person at (x, y) comes at the party:
// the side its battle's enemies come from.
int enemy_side_of(int x, int y);
