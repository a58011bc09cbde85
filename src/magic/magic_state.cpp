// The magic's own values between casts.
#include "magic/magic_state.h"

#include <cstring>

int32_t party_cast_flag = 0;
int32_t party_cast_success[8];
int32_t prismatic_spray_counter = 0;
int32_t spell_menu_mode = spell_menu_casting;
int32_t castable_spell_list[spell_table_size];
int32_t castable_spell_count = 0;
int32_t spell_menu_selection = 0;
int32_t spell_menu_first_row = 0;
int32_t spell_menu_columns[spell_column_capacity][spell_level_columns];
int32_t spell_menu_column_counts[spell_level_columns];
int32_t spell_cell_x = 0;
int32_t spell_cell_y = 0;
int32_t spell_scroll_choice = -1;

void reset_magic_state() {
  party_cast_flag = 0;
  std::memset(party_cast_success, 0, sizeof party_cast_success);
  prismatic_spray_counter = 0;
  spell_menu_mode = spell_menu_casting;
  std::memset(castable_spell_list, 0, sizeof castable_spell_list);
  castable_spell_count = 0;
  spell_menu_selection = 0;
  spell_menu_first_row = 0;
  for (auto &row : spell_menu_columns)
    for (int32_t &cell : row) cell = -1;
  std::memset(spell_menu_column_counts, 0, sizeof spell_menu_column_counts);
  spell_cell_x = 0;
  spell_cell_y = 0;
  spell_scroll_choice = -1;
}
