// Gate Travel's map: nothing is drawn.
#include "magic/magic_view.h"

void draw_gate_travel_map(int, int, int) {}
