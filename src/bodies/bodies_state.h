// The bodies' part of the game's state (see base/base_state.h): the battle
// creature table and the battlefield's terrain grid.
#pragma once

void reset_bodies_state();
