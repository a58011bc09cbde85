// WAITING: weak forms of the handlers of the town services, the arena lords
// and the quest givers, which their own Parts build; until then these
// people answer nothing and the screen is redrawn.
#include "world/map_view.h"
#include "world/talking.h"

__attribute__((weak)) void talk_to_service(int, int) { redraw_screen(0); }
__attribute__((weak)) void talk_to_arena_lord(int, int) { redraw_screen(0); }
__attribute__((weak)) void talk_to_quest_giver(int, int) { redraw_screen(0); }
