// The state of the battle being fought: the enemies to field, the turn
// order and whose turn it is, how the battle stands, and its pacing.
// battle_flag, battle_panel_mode and action_pause_delay are read by lower
// layers and live in base (base/battle_switches.h).
#pragma once

#include <cstdint>

#include "bodies/battle_creatures.h"  // battle_creature_capacity

constexpr int encounter_capacity = 50;

struct EncounterList {
  int32_t count;
  int32_t kinds[encounter_capacity];  // creature kinds deployment makes
};

// One place in the turn order; creature -1 for no creature.
struct InitiativeEntry {
  int32_t value;
  int32_t creature;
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

extern EncounterList encounter_list;
// The level person (group record) whose creatures are fought.
extern int32_t encounter_group;
// Positions 0 .. battle_creature_count - 1 are in use, the rest {0, -1}.
extern InitiativeEntry initiative_list[battle_creature_capacity];
extern int32_t turn_index;
// Rounds completed in this battle.
extern int32_t round_counter;
// The creature really acting while active_creature is no_active_creature.
extern int32_t viewpoint_creature;
extern int32_t victory_flag;
// 1 once the party is off the field and the battle ends as a flight.
extern int32_t battle_fled;
extern int32_t quick_combat;
extern int32_t quick_combat_tactic;  // QuickCombatTactic
extern int32_t missile_step_delay;
extern int32_t effect_frame_delay;
// The creature drawn in its action picture, -1 none.
extern int32_t action_pose_creature;
// The turn to go on from after the ball lightning's turn.
extern int32_t ball_lightning_return_turn;
// 1 while the party is placed before the first turn.
extern int32_t placement_phase;

// Quick combat hands the party back to the player after this many rounds
// in a row without a blow struck, a shot fired or a spell cast: sides that
// never meet would otherwise fight on for ever.
constexpr int32_t quiet_round_limit = 20;
// Rounds in a row, completed in quick combat, in which no blow, shot or
// spell landed.
extern int32_t quiet_rounds;
// 1 once a blow, shot or spell landed in the round being played.
extern int32_t fought_this_round;
// A blow, shot or spell wounded somebody, or a spell was cast.
void note_fighting();

// game_over_flag (the world's) as the battle sets it.
constexpr int32_t game_goes_on = 0;
constexpr int32_t game_is_over = 1;
constexpr int32_t surrender_pending = 2;

// The values above as at start-up.
void reset_battle_run_state();
// Every battle table and value as at start-up (creatures, grid, objects,
// sight and light, camera, flights, marks, the switches in base); what New
// game, Load game and every battle test use.
void reset_battle_state();
