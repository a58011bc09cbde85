// The spell menu and casting outside battle.
#pragma once

void spell_menu();
// Casts the spell of that spell_table row for current_character.
void cast_spell(int spell_index);
void create_scroll();
void create_potion();
