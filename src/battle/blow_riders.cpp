// What follows a blow that hit. Not built yet: nothing follows.
#include "battle/blow_riders.h"

int apply_blow_riders(const BlowOutcome &) { return 0; }
