// The world's part of the game's state: the people and things of the level in
// memory and the per-level tables, the people who follow the party,
// the mercenaries, the saved-game slot and the load menu's view of the
// registry, the conversation and the member last chosen.
// The reset leaves the links the higher layers fill. The level's grids, its
// cell notes, the clock and the story are the level data's (world_data/).
#include "levels/world_state.h"

#include "base/base_state.h"
#include "characters/panel_marks_view.h"
#include "levels/battle_groups.h"
#include "levels/level_files.h"
#include "levels/level_state.h"
#include "levels/map_pictures_view.h"
#include "map_turn/level_npcs.h"
#include "map_turn/mercenaries.h"
#include "map_turn/small_commands.h"
#include "map_turn/world_encounters.h"
#include "saves/saved_games.h"
#include "talk/conversation.h"

namespace {

constexpr int32_t first_conversation_node = 1;

}  // namespace

LevelNpc level_npcs[level_npc_capacity];
LevelNpc battle_scratch_group;
NpcGoal npc_goals[level_npc_capacity];
NpcHome npc_homes[level_npc_capacity];
ItemList item_lists[level_npc_capacity];
ItemList work_item_list;

DoorCell door_cells[door_cell_capacity];
int32_t door_cell_count = 0;

uint16_t level_visited[500];
uint16_t level_last_visit_day[500];
uint16_t level_alarm[500];

LevelNpc followers[follower_capacity];
int32_t follower_count = 0;
int32_t current_npc = 0;
int32_t world_encounter_slot = 0;

CreatureTemplate mercenary_templates[hired_mercenary_capacity];
CreatureTemplate hired_mercenaries[hired_mercenary_capacity];
int32_t mercenary_selection = 0;

int32_t saved_game_slot = 0;
char saved_game_names[saved_game_slot_count][saved_game_name_size];
SavedGameInfo saved_game_info[saved_game_slot_count];
int32_t selected_saved_game = 0;

int32_t conversation_node = first_conversation_node;
char conversation_answers[conversation_answer_slots][conversation_answer_size];
int32_t conversation_answer_count = 0;
int32_t conversation_selected_answer = 0;
int32_t conversation_number = 0;
int32_t random_talk_count = 0;
int32_t random_talk_variant = 0;

int16_t last_chosen_member = 0;

void reset_world_state() {
  forget_last_view();
  forget_last_panel();
  forget_panel_fonts();
  zero_fill(level_npcs);
  zero_fill(battle_scratch_group);
  zero_fill(npc_goals);
  zero_fill(npc_homes);
  zero_fill(item_lists);
  zero_fill(work_item_list);
  zero_fill(door_cells);
  door_cell_count = 0;
  zero_fill(level_visited);
  zero_fill(level_last_visit_day);
  zero_fill(level_alarm);

  zero_fill(followers);
  follower_count = 0;
  current_npc = 0;
  world_encounter_slot = 0;

  zero_fill(mercenary_templates);
  zero_fill(hired_mercenaries);
  mercenary_selection = 0;

  saved_game_slot = 0;
  zero_fill(saved_game_names);
  zero_fill(saved_game_info);
  selected_saved_game = 0;

  conversation_node = first_conversation_node;
  zero_fill(conversation_answers);
  conversation_answer_count = 0;
  conversation_selected_answer = 0;
  conversation_number = 0;
  random_talk_count = 0;
  random_talk_variant = 0;

  last_chosen_member = 0;
}
