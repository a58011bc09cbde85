// The spell menu's pictures. Not drawn yet.
#include "magic/magic_view.h"

void draw_spell_view() {}
void draw_spell_cursor() {}
void draw_spell_info() {}
