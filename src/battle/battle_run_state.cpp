// The state of the battle being fought, and the one reset of every battle
// table (the bodies' too, which the title menu and the tests rely on).
#include "battle/battle_run_state.h"

#include <cstring>

#include "base/battle_switches.h"
#include "battle/battle_bodies.h"
#include "battle/battlefield_objects.h"
#include "battle/missile_flight.h"
#include "battle/sight_light.h"
#include "battle/spell_damage.h"
#include "battle/target_cursor.h"
#include "bodies/bodies_state.h"

EncounterList encounter_list;
int32_t encounter_group = 0;
InitiativeEntry initiative_list[battle_creature_capacity];
int32_t turn_index = -1;
int32_t round_counter = 0;
int32_t viewpoint_creature = 0;
int32_t victory_flag = 0;
int32_t battle_fled = 0;
int32_t quick_combat = 0;
int32_t quick_combat_tactic = tactic_offensive;
int32_t missile_step_delay = missile_step_ms;
int32_t effect_frame_delay = effect_frame_ms;
int32_t action_pose_creature = -1;
int32_t ball_lightning_return_turn = 0;
int32_t placement_phase = 0;
int32_t quiet_rounds = 0;
int32_t fought_this_round = 0;

void note_fighting() { fought_this_round = 1; }

void reset_battle_run_state() {
  std::memset(&encounter_list, 0, sizeof encounter_list);
  encounter_group = 0;
  for (InitiativeEntry &entry : initiative_list) entry = {0, -1};
  turn_index = -1;
  round_counter = 0;
  viewpoint_creature = 0;
  victory_flag = 0;
  battle_fled = 0;
  quick_combat = 0;
  quick_combat_tactic = tactic_offensive;
  missile_step_delay = missile_step_ms;
  effect_frame_delay = effect_frame_ms;
  action_pose_creature = -1;
  ball_lightning_return_turn = 0;
  placement_phase = 0;
  quiet_rounds = 0;
  fought_this_round = 0;
}

void reset_battle_state() {
  reset_battle_run_state();
  release_creature_pictures();
  reset_bodies_state();
  reset_battlefield_objects();
  reset_sight_light();
  reset_target_cursor();
  reset_spell_damage();
  reset_missile_flight();
  battle_flag = 0;
  battle_panel_mode = panel_creature_status;
  action_pause_delay = 0;
}
