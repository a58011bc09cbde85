// WAITING: a weak form of the party's name, which party creation and the
// saved game own, so the game links before they land.
#include "world/story_state.h"

__attribute__((weak)) char party_name[18] = "";
