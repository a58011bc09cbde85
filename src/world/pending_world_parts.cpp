// WAITING: weak forms of world Parts built later (the step and the small
// commands), so the level change, the turn and the views link now.
// Each of those Parts' own definitions overrides these.
#include "base/utilities.h"
#include "characters/party_position.h"
#include "ui/message_window.h"
#include "world/exploration_view_state.h"
#include "world/level_state.h"
#include "world/tile_table.h"

#include <cstdio>


