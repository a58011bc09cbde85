// Gate Travel's map. Not drawn yet.
#include "magic/magic_view.h"

void draw_gate_travel_map(int, int, int) {}
