// The magic's own values between casts: the party-wide cast, the spray's
// counter and the spell menu's working state. The per-game spell state
// (mana usage, shortcuts, lasting states...) is in spells/spell_state.h.
#pragma once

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

// 1 while a cast on the whole party runs.
extern int32_t party_cast_flag;
// Per party slot: 1 when the party-wide cast took hold on that member.
extern int32_t party_cast_success[8];
// Not 0 while Prismatic Spray applies its rays.
extern int32_t prismatic_spray_counter;

extern int32_t spell_menu_mode;  // SpellMenuMode
// spell_table positions the member may choose, in table order.
extern int32_t castable_spell_list[spell_table_size];
extern int32_t castable_spell_count;
extern int32_t spell_menu_selection;   // index into castable_spell_list
extern int32_t spell_menu_first_row;
// The table view's five level columns of castable_spell_list indexes, -1 empty.
extern int32_t spell_menu_columns[spell_column_capacity][spell_level_columns];
extern int32_t spell_menu_column_counts[spell_level_columns];
extern int32_t spell_cell_x;
extern int32_t spell_cell_y;
// The position chosen for a scroll or a potion, -1 none.
extern int32_t spell_scroll_choice;

void reset_magic_state();
