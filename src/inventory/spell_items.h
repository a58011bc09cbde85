// The spells items carry: a potion, scroll, wand or book names its spell by
// the spell's item suffix ("of fire dart") anywhere in its true name.
#pragma once

#include "spells/spell_table.h"

// The rows of spell_table in use.
int spells_in_table();
// The item level of a row as the rules count it (a signed number).
int spell_item_level(const SpellRecord &spell);
int spell_scroll_level(const SpellRecord &spell);
// The first row, in table order from `from`, whose item suffix the name
// contains; -1 when none does.
int next_spell_in_name(const char *name, int from = 0);
