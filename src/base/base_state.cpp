// The base layer's part of the game's state: the mode words and the battle's
// switches. The options on the Game object, cheat_mode and
// valuable_item_price (read from tamv.cfg at start-up) and the version text
// are not game state: a game started from the title menu keeps them
// (base/base_process.h).
#include "base/base_state.h"

constinit base_state_record base_state;

void reset_base_state() { base_state = base_state_record{}; }
