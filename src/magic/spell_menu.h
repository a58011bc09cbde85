// The spell menu of current_character in spell_menu_mode: choosing a spell
// to cast (on one member or the whole party), to scribe or to brew, the
// mana usage, the F1..F8 bindings, the list and table views.
#pragma once

void spell_menu();
void build_castable_spell_list();
// spell_cell_x, spell_cell_y of the selection in the table view.
void find_spell_cell();
