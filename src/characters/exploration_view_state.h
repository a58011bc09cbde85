// Small values of the exploration screen that the map view and the party
// panel read: which way the party faces, which member is being chosen, and
// which view the panel shows. They are the characters' state, beside the
// panel that draws them.
#pragma once

#include <cstdint>

// party_facing_west, choosing_member, chosen_member, swapping_member and
// panel_view (characters/character_state.h).

#include "characters/character_state.h"
