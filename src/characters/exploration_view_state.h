// Small values of the exploration screen that the map view and the party
// panel read: which way the party faces, which member is being chosen, and
// which view the panel shows. They are the characters' state, beside the
// panel that draws them.
#pragma once

#include <cstdint>

// 1 after a step to smaller x, 0 after one to larger x; starts at 1.
extern int32_t party_facing_west;
// While a member is being chosen, choosing_member is 1 and the view and
// panel show chosen_member.
extern int32_t choosing_member;
extern int32_t chosen_member;
// While the partner of a swap is chosen, the member who swaps (the current
// one) keeps its own frame in the panel; -1 otherwise.
extern int32_t swapping_member;
// 0 the panel shows the member's details, otherwise its status words.
extern int32_t panel_view;
