// The spell menu: opening it says that casting is not possible yet, and
// changes nothing.
#include "magic/spell_menu.h"

#include "ui/message_window.h"

void spell_menu() { say("Casting spells is not possible yet."); }
void build_castable_spell_list() {}
void find_spell_cell() {}
