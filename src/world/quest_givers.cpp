// The quest givers of either quest range. The giver greets the party and
// the screen is redrawn.
#include "world/map_view.h"
#include "world/talking.h"

void talk_to_quest_giver(int slot, int) {
  redraw_screen(0);
  greet_party(slot);
}
