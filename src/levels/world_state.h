// The world's part of the game's state (see base/base_state.h).
#pragma once

#include <cstdint>

#include "bestiary/creature_template.h"
#include "levels/level_records.h"

constexpr int door_cell_capacity = 100;
struct DoorCell {
  int32_t x;
  int32_t y;
};

// The mercenaries' slots (map_turn/mercenaries.h); a save holds both tables.
constexpr int hired_mercenary_capacity = 20;

// Per level number.
constexpr int level_number_capacity = 500;

struct levels_state_record {
  // The people of the level in memory, their goals, homes and goods.
  LevelNpc level_npcs[level_npc_capacity]{};
  // The arena's and Thai's group (levels/battle_groups.h).
  LevelNpc battle_scratch_group{};
  NpcGoal npc_goals[level_npc_capacity]{};
  NpcHome npc_homes[level_npc_capacity]{};
  ItemList item_lists[level_npc_capacity]{};
  // The goods of the fight about to start (levels/level_state.h).
  ItemList work_item_list{};
  DoorCell door_cells[door_cell_capacity]{};
  int32_t door_cell_count = 0;
  uint16_t level_visited[level_number_capacity]{};
  uint16_t level_last_visit_day[level_number_capacity]{};
  // 0 calm, 1 guards hostile, 2 guards coming to arrest (map_turn/level_npcs.h).
  uint16_t level_alarm[level_number_capacity]{};
  // The hire screen's offers and the hired ones (map_turn/mercenaries.h).
  CreatureTemplate mercenary_templates[hired_mercenary_capacity]{};
  CreatureTemplate hired_mercenaries[hired_mercenary_capacity]{};
  // The saved-game slot of the running game; it names the level files.
  int32_t saved_game_slot = 0;
};
extern levels_state_record levels_state;

inline constexpr auto &level_npcs = levels_state.level_npcs;
inline constexpr auto &battle_scratch_group = levels_state.battle_scratch_group;
inline constexpr auto &npc_goals = levels_state.npc_goals;
inline constexpr auto &npc_homes = levels_state.npc_homes;
inline constexpr auto &item_lists = levels_state.item_lists;
inline constexpr auto &work_item_list = levels_state.work_item_list;
inline constexpr auto &door_cells = levels_state.door_cells;
inline constexpr auto &door_cell_count = levels_state.door_cell_count;
inline constexpr auto &level_visited = levels_state.level_visited;
static_assert(sizeof(level_visited) == 1000);
inline constexpr auto &level_last_visit_day = levels_state.level_last_visit_day;
inline constexpr auto &level_alarm = levels_state.level_alarm;
inline constexpr auto &mercenary_templates = levels_state.mercenary_templates;
inline constexpr auto &hired_mercenaries = levels_state.hired_mercenaries;
inline constexpr auto &saved_game_slot = levels_state.saved_game_slot;

// The people and goods of the level in memory, the per-level tables, the
// mercenaries and the slot as a fresh process has them; the map view and
// the panel forget what they drew last.
void reset_world_state();
