// The spell menu's pictures: nothing is drawn.
#include "magic/magic_view.h"

void draw_spell_view() {}
void draw_spell_cursor() {}
void draw_spell_info() {}
