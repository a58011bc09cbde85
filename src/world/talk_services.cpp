// The town services: shops, smiths, taverns, healers, the bank, trainers,
// dealers and boats. The person greets the party and the screen is redrawn.
#include "world/map_view.h"
#include "world/talking.h"

void talk_to_service(int slot, int) {
  redraw_screen(0);
  greet_party(slot);
}
