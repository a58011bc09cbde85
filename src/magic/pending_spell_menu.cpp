// WAITING: weak forms of the spell menu and casting outside battle, so the
// exploration loop links until the magic Parts land and override these.
#include "magic/spell_menu.h"

__attribute__((weak)) void spell_menu() {}
__attribute__((weak)) void cast_spell(int) {}
__attribute__((weak)) void create_scroll() {}
__attribute__((weak)) void create_potion() {}
