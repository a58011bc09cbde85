// The two arena lords. The lord greets the party and the screen is redrawn.
#include "world/map_view.h"
#include "world/talking.h"

void talk_to_arena_lord(int slot, int) {
  redraw_screen(0);
  greet_party(slot);
}
