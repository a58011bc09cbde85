// The spell menu of current_character in spell_menu_mode: choosing a spell
// to cast (on one member or the whole party), to scribe or to brew, the
// mana usage, the F1..F8 bindings, the list and table views.
#pragma once

// The table view's layout: level columns below 20, 20..59, 60..99,
// 100..149 and from 150, each a band of 36 x 36 cells from y 60 down, 17
// cells to a line.
constexpr int spell_band_top = 60;
constexpr int spell_cell_size = 36;
constexpr int spell_cells_per_line = 17;
constexpr int spell_band_gap = 44;
constexpr int spell_cell_left = 16;

// The menu of a member on the map (also to scribe and to brew), and the
// menu of the member whose turn it is in a battle.
void spell_menu();
void battle_spell_menu();
void build_castable_spell_list();
// spell_cell_x, spell_cell_y of the selection in the table view.
void find_spell_cell();

// For the pictures of the menu, which read but never change its state:
// 1 while the table view is shown (mode 0 with SpellView 1).
int spell_table_view_shown();
// The screen position of list entry index in the table view; 0 when the
// entry is in no column.
int spell_cell_position(int index, int &x, int &y);
// The chance shown for the spell at that position in the menu's mode, 0..100.
int shown_spell_chance(int position);
// The first F-key (0..7) bound to the position, -1 none. A stored binding
// that names no spell of the table counts as none.
int first_shortcut_of(int position);
// 1 when F-key k holds the position.
int shortcut_holds(int k, int position);
