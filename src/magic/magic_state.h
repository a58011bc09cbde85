// The magic's own values between casts: the party-wide cast, the spray's
// counter and the spell menu's working state, in one record whose default
// member initialisers are what New game, Load game and every test start
// from. The per-game spell state (mana usage, shortcuts, lasting states...)
// is in spells/spell_state.h.
#pragma once

#include <array>
#include <cstdint>

#include "spells/spell_table.h"  // spell_table_size

// What the spell menu is opened for.
enum SpellMenuMode : int32_t {
  spell_menu_casting = 0,
  spell_menu_scroll = 66,
  spell_menu_potion = 67,
};

constexpr int spell_menu_visible_rows = 8;
constexpr int spell_level_columns = 5;
constexpr int spell_column_capacity = 100;

struct magic_state_record {
  // 1 while a cast on the whole party runs.
  int32_t party_cast_flag = 0;
  // Per party slot: 1 when the party-wide cast took hold on that member.
  int32_t party_cast_success[8]{};
  // Not 0 while Prismatic Spray applies its rays.
  int32_t prismatic_spray_counter = 0;

  int32_t spell_menu_mode = spell_menu_casting;  // SpellMenuMode
  // spell_table positions the member may choose, in table order.
  int32_t castable_spell_list[spell_table_size]{};
  int32_t castable_spell_count = 0;
  int32_t spell_menu_selection = 0;  // index into castable_spell_list
  int32_t spell_menu_first_row = 0;
  // The table view's five level columns of castable_spell_list indexes, -1 empty.
  std::array<std::array<int32_t, spell_level_columns>, spell_column_capacity> spell_menu_columns = [] {
    std::array<std::array<int32_t, spell_level_columns>, spell_column_capacity> all{};
    for (auto &row : all) row.fill(-1);
    return all;
  }();
  int32_t spell_menu_column_counts[spell_level_columns]{};
  int32_t spell_cell_x = 0;
  int32_t spell_cell_y = 0;
  // The position chosen for a scroll or a potion, -1 none.
  int32_t spell_scroll_choice = -1;
};
extern magic_state_record magic_state;

inline constexpr auto &party_cast_flag = magic_state.party_cast_flag;
inline constexpr auto &party_cast_success = magic_state.party_cast_success;
inline constexpr auto &prismatic_spray_counter = magic_state.prismatic_spray_counter;
inline constexpr auto &spell_menu_mode = magic_state.spell_menu_mode;
inline constexpr auto &castable_spell_list = magic_state.castable_spell_list;
inline constexpr auto &castable_spell_count = magic_state.castable_spell_count;
inline constexpr auto &spell_menu_selection = magic_state.spell_menu_selection;
inline constexpr auto &spell_menu_first_row = magic_state.spell_menu_first_row;
inline constexpr auto &spell_menu_columns = magic_state.spell_menu_columns;
inline constexpr auto &spell_menu_column_counts = magic_state.spell_menu_column_counts;
inline constexpr auto &spell_cell_x = magic_state.spell_cell_x;
inline constexpr auto &spell_cell_y = magic_state.spell_cell_y;
inline constexpr auto &spell_scroll_choice = magic_state.spell_scroll_choice;

// The record above as a fresh one.
void reset_magic_state();
