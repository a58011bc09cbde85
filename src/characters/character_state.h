// The characters' part of the game's state (see base/base_state.h).
#pragma once

#include <cstdint>

#include "characters/character.h"
#include "characters/experience.h"

constexpr int32_t full_party_size = 8;
constexpr int32_t no_swapping_member = -1;

struct characters_state_record {
  // 0..7 the party, 8 the trader's wares or the items of one map cell.
  Character characters[9]{};
  // Whole-record copies kept while a member is transformed by magic.
  Character character_backups[8]{};
  // 1 for each party slot whose member knows at least one spell.
  uint32_t spellcaster_flags[8]{};
  // The member commands and screens act for (0..7, 8 the pseudo-character).
  int current_character = 0;

  // Where the party stands on the current level (Game::set_party_position
  // sets both, in party_position.cpp).
  int party_x = 0;
  int party_y = 0;
  // The party's purse and name, kept with the saved party globals.
  int32_t party_gold = 0;
  // The party's name: at most 16 characters.
  char party_name[18] = "";
  // 0 while the game runs, 1 once it is over (the whole party has fallen).
  int32_t game_over_flag = 0;
  // 8, or 1 in a one-character game.
  int32_t party_size = full_party_size;

  // The skill-upgrade screen's list and working values.
  SkillListEntry skill_list[30]{};
  int skill_list_count = 0;
  int upgrade_mode = 0;
  int upgrade_points = 0;
  int upgrade_selection = 0;
  int upgrade_counts[60]{};

  // The "AC:" and "DB:" figures the inventory screen shows for the member.
  int32_t inventory_shown_armour_class = 0;
  int32_t inventory_shown_defence_bonus = 0;

  // Small values of the exploration screen that the map view and the party
  // panel read. 1 after a step to smaller x, 0 after one to larger x.
  int32_t party_facing_west = 1;
  // While a member is being chosen, choosing_member is 1 and the view and
  // panel show chosen_member.
  int32_t choosing_member = 0;
  // While the partner of a swap is chosen, the member who swaps (the current
  // one) keeps its own frame in the panel; -1 otherwise.
  int32_t swapping_member = no_swapping_member;
  int32_t chosen_member = 0;
  // 0 the panel shows the member's details, otherwise its status words.
  int32_t panel_view = 0;
};
extern characters_state_record characters_state;

inline constexpr auto &characters = characters_state.characters;
inline constexpr auto &character_backups = characters_state.character_backups;
inline constexpr auto &spellcaster_flags = characters_state.spellcaster_flags;
inline constexpr auto &current_character = characters_state.current_character;
inline constexpr auto &party_x = characters_state.party_x;
inline constexpr auto &party_y = characters_state.party_y;
inline constexpr auto &party_gold = characters_state.party_gold;
inline constexpr auto &party_name = characters_state.party_name;
inline constexpr auto &game_over_flag = characters_state.game_over_flag;
inline constexpr auto &party_size = characters_state.party_size;
inline constexpr auto &skill_list = characters_state.skill_list;
inline constexpr auto &skill_list_count = characters_state.skill_list_count;
inline constexpr auto &upgrade_mode = characters_state.upgrade_mode;
inline constexpr auto &upgrade_points = characters_state.upgrade_points;
inline constexpr auto &upgrade_selection = characters_state.upgrade_selection;
inline constexpr auto &upgrade_counts = characters_state.upgrade_counts;
inline constexpr auto &inventory_shown_armour_class = characters_state.inventory_shown_armour_class;
inline constexpr auto &inventory_shown_defence_bonus = characters_state.inventory_shown_defence_bonus;
inline constexpr auto &party_facing_west = characters_state.party_facing_west;
inline constexpr auto &choosing_member = characters_state.choosing_member;
inline constexpr auto &swapping_member = characters_state.swapping_member;
inline constexpr auto &chosen_member = characters_state.chosen_member;
inline constexpr auto &panel_view = characters_state.panel_view;

// The party, its cell, purse and name and the screens' working values as a
// fresh process has them.
void reset_character_state();
