// The bodies' part of the game's state. Neither table is saved: both live
// for one battle.
#include "bodies/bodies_state.h"

#include "bodies/battle_creatures.h"
#include "bodies/battlefield_terrain.h"

void reset_bodies_state() {
  reset_battle_creatures();
  reset_battle_grid();
}
