// The characters' part of the game's state: the party's records and their
// shape-change backups, who acts, where the party stands, its purse, name
// and fate, and the working values of party creation, the upgrade screen
// and the inventory's figures. The races and class names are rule tables
// built at start-up; the reset leaves them, and the links the higher layers
// fill.
#include "characters/character_state.h"

#include "base/base_state.h"
#include "characters/backpack.h"
#include "characters/character.h"
#include "characters/experience.h"
#include "characters/exploration_view_state.h"
#include "characters/party_creation.h"
#include "characters/party_position.h"
#include "characters/party_state.h"

constexpr int32_t full_party_size = 8;
constexpr int32_t facing_west = 1;
constexpr int32_t no_member = -1;

Character characters[9];
Character character_backups[8];
uint32_t spellcaster_flags[8];
int current_character = 0;

int party_x = 0;
int party_y = 0;
int32_t party_gold = 0;
char party_name[18] = "";
int32_t game_over_flag = 0;
int32_t party_size = full_party_size;

SkillListEntry skill_list[30];
int skill_list_count = 0;
int upgrade_mode = 0;
int upgrade_points = 0;
int upgrade_selection = 0;
int upgrade_counts[60];

int32_t inventory_shown_armour_class = 0;
int32_t inventory_shown_defence_bonus = 0;

int32_t party_facing_west = facing_west;
int32_t choosing_member = 0;
int32_t swapping_member = no_member;
int32_t chosen_member = 0;
int32_t panel_view = 0;

void reset_character_state() {
  zero_fill(characters);
  zero_fill(character_backups);
  zero_fill(spellcaster_flags);
  current_character = 0;
  party_x = 0;
  party_y = 0;
  party_gold = 0;
  zero_fill(party_name);
  game_over_flag = 0;
  party_size = full_party_size;
  zero_fill(skill_list);
  skill_list_count = 0;
  upgrade_mode = 0;
  upgrade_points = 0;
  upgrade_selection = 0;
  zero_fill(upgrade_counts);
  inventory_shown_armour_class = 0;
  inventory_shown_defence_bonus = 0;
  party_facing_west = facing_west;
  choosing_member = 0;
  swapping_member = no_member;
  chosen_member = 0;
  panel_view = 0;
}
