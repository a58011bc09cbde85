// The state of the battle being fought, in one record whose default member
// initialisers are what New game, Load game and every battle test start
// from: the enemies to field, the turn order and whose turn it is, how the
// battle stands and its pacing, the objects on the field, the flight of a
// throw, the spells' marks, the camera, and the field's sight and light.
// battle_flag, battle_panel_mode and action_pause_delay are read by lower
// layers and live in base (base/battle_switches.h). What the battle keeps
// for the whole process is in battle/battle_process.h.
#pragma once

#include <cstdint>

#include "battle/battle_grid.h"
#include "battle/battlefield_objects.h"
#include "battle/sight_light.h"
#include "battle/target_cursor.h"
#include "bodies/battle_creatures.h"  // battle_creature_capacity

constexpr int encounter_capacity = 50;

struct EncounterList {
  int32_t count;
  int32_t kinds[encounter_capacity];  // creature kinds deployment makes
};

// One place in the turn order; creature -1 for no creature.
struct InitiativeEntry {
  int32_t value = 0;
  int32_t creature = -1;
};

enum QuickCombatTactic : int32_t {
  tactic_offensive = 0,
  tactic_defensive = 1,
};

// Waits of the battle, in milliseconds.
constexpr int32_t missile_step_ms = 6;
constexpr int32_t effect_frame_ms = 5;
constexpr int32_t effect_frame_quick_ms = 2;
constexpr int32_t action_pause_ms = 300;
constexpr int32_t action_pause_quick_ms = 50;

// Quick combat hands the party back to the player after this many rounds
// in a row without a blow struck, a shot fired or a spell cast: sides that
// never meet would otherwise fight on for ever.
constexpr int32_t quiet_round_limit = 20;

struct battle_state_record {
  EncounterList encounter_list{};
  // The level person (group record) whose creatures are fought.
  int32_t encounter_group = 0;
  // Positions 0 .. battle_creature_count - 1 are in use, the rest {0, -1}.
  InitiativeEntry initiative_list[battle_creature_capacity]{};
  int32_t turn_index = -1;
  // Rounds completed in this battle.
  int32_t round_counter = 0;
  // The creature really acting while active_creature is no_active_creature.
  int32_t viewpoint_creature = 0;
  int32_t victory_flag = 0;
  // 1 once the party is off the field and the battle ends as a flight.
  int32_t battle_fled = 0;
  int32_t quick_combat = 0;
  int32_t quick_combat_tactic = tactic_offensive;  // QuickCombatTactic
  int32_t missile_step_delay = missile_step_ms;
  int32_t effect_frame_delay = effect_frame_ms;
  // The creature drawn in its action picture, -1 none.
  int32_t action_pose_creature = -1;
  // The turn to go on from after the ball lightning's turn.
  int32_t ball_lightning_return_turn = 0;
  // 1 while the party is placed before the first turn.
  int32_t placement_phase = 0;
  // Rounds in a row, completed in quick combat, in which no blow, shot or
  // spell landed.
  int32_t quiet_rounds = 0;
  // 1 once a blow, shot or spell landed in the round being played.
  int32_t fought_this_round = 0;

  // The field's objects and the places of the remains (battle/battlefield_objects.h).
  BattlefieldObject battlefield_objects[battlefield_object_capacity]{};
  // Objects added since the battle began; never lowered; searches stop below it and at 250.
  int16_t battlefield_object_count = 0;
  CorpseEntry corpse_list[corpse_capacity]{};

  // A throw in flight (battle/missile_flight.h).
  int32_t returning_throw = 0;
  int32_t thrown_item_slot = 0;
  int16_t throw_hits_creature = 0;
  int32_t path_stop_x = 0;
  int32_t path_stop_y = 0;

  // The spells' marks and the source of the damage dealt (battle/spell_damage.h).
  int16_t apocalypse_marks[battle_creature_capacity]{};
  int32_t damage_source = -1;

  // The camera and the cursor's reach (battle/target_cursor.h).
  BattleCamera battle_camera{};
  int32_t target_range = 0;

  // Sight and light (battle/sight_light.h).
  // 1 where sight passes; squares 0..55 are built.
  uint32_t sight_grid[battle_grid_stride * battle_grid_stride]{};
  // Block (bx, by) at bx * 9 + by: 1 once the level cell behind it was seen.
  uint32_t battle_visible_cells[battle_blocks * battle_blocks]{};
  // Square (x, y) at y * 96 + x.
  uint8_t battle_light_map[light_map_side * light_map_side]{};
  uint8_t enemy_light_map[light_map_side * light_map_side]{};
  // BattleLightLevel; set by the level builder, kept by the arena's.
  int32_t battle_light_level = battle_dark;
};
extern battle_state_record battle_state;

inline constexpr auto &encounter_list = battle_state.encounter_list;
inline constexpr auto &encounter_group = battle_state.encounter_group;
inline constexpr auto &initiative_list = battle_state.initiative_list;
inline constexpr auto &turn_index = battle_state.turn_index;
inline constexpr auto &round_counter = battle_state.round_counter;
inline constexpr auto &viewpoint_creature = battle_state.viewpoint_creature;
inline constexpr auto &victory_flag = battle_state.victory_flag;
inline constexpr auto &battle_fled = battle_state.battle_fled;
inline constexpr auto &quick_combat = battle_state.quick_combat;
inline constexpr auto &quick_combat_tactic = battle_state.quick_combat_tactic;
inline constexpr auto &missile_step_delay = battle_state.missile_step_delay;
inline constexpr auto &effect_frame_delay = battle_state.effect_frame_delay;
inline constexpr auto &action_pose_creature = battle_state.action_pose_creature;
inline constexpr auto &ball_lightning_return_turn = battle_state.ball_lightning_return_turn;
inline constexpr auto &placement_phase = battle_state.placement_phase;
inline constexpr auto &quiet_rounds = battle_state.quiet_rounds;
inline constexpr auto &fought_this_round = battle_state.fought_this_round;
inline constexpr auto &battlefield_objects = battle_state.battlefield_objects;
inline constexpr auto &battlefield_object_count = battle_state.battlefield_object_count;
inline constexpr auto &corpse_list = battle_state.corpse_list;
inline constexpr auto &returning_throw = battle_state.returning_throw;
inline constexpr auto &thrown_item_slot = battle_state.thrown_item_slot;
inline constexpr auto &throw_hits_creature = battle_state.throw_hits_creature;
inline constexpr auto &path_stop_x = battle_state.path_stop_x;
inline constexpr auto &path_stop_y = battle_state.path_stop_y;
inline constexpr auto &apocalypse_marks = battle_state.apocalypse_marks;
inline constexpr auto &damage_source = battle_state.damage_source;
inline constexpr auto &battle_camera = battle_state.battle_camera;
inline constexpr auto &target_range = battle_state.target_range;
inline constexpr auto &sight_grid = battle_state.sight_grid;
inline constexpr auto &battle_visible_cells = battle_state.battle_visible_cells;
inline constexpr auto &battle_light_map = battle_state.battle_light_map;
inline constexpr auto &enemy_light_map = battle_state.enemy_light_map;
inline constexpr auto &battle_light_level = battle_state.battle_light_level;

// A blow, shot or spell wounded somebody, or a spell was cast.
void note_fighting();

// game_over_flag (the world's) as the battle sets it.
constexpr int32_t game_goes_on = 0;
constexpr int32_t game_is_over = 1;
constexpr int32_t surrender_pending = 2;

// The record above as a fresh one, and every other battle table and value
// as at start-up (the creatures and grid of the bodies, the switches in
// base, the field of view's kept answers); what New game, Load game and
// every battle test use.
void reset_battle_state();
