// The artificer: a piece of equipment made to order from five choices, named
// from them, priced from its name and handed to the current party member.
#pragma once

// The order. -1 when a list is left with ESC, else 0 (also when nothing is
// bought). The caller redraws its own screen.
int artificer_shop();
