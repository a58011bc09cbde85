// The two arena lords. The lord answers nothing and the screen is redrawn.
#include "world/map_view.h"
#include "world/talking.h"

void talk_to_arena_lord(int, int) { redraw_screen(0); }
