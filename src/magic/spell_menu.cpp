// The spell menu. It returns at once and changes nothing.
#include "magic/spell_menu.h"

void spell_menu() {}
void build_castable_spell_list() {}
void find_spell_cell() {}
