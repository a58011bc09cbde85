// WAITING: weak forms of the handlers of the town services, the arena lords
// and the quest givers, which their own Parts build; until then these
// people greet the party and the screen is redrawn.
#include "world/map_view.h"
#include "world/talking.h"

__attribute__((weak)) void talk_to_service(int slot, int) {
  redraw_screen(0);
  greet_party(slot);
}
__attribute__((weak)) void talk_to_arena_lord(int slot, int) {
  redraw_screen(0);
  greet_party(slot);
}
__attribute__((weak)) void talk_to_quest_giver(int slot, int) {
  redraw_screen(0);
  greet_party(slot);
}
