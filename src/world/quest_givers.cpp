// The quest givers of either quest range. The giver answers nothing and the
// screen is redrawn.
#include "world/map_view.h"
#include "world/talking.h"

void talk_to_quest_giver(int, int) { redraw_screen(0); }
