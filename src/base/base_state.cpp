// The base layer's part of the game's state: the mode words. The options on
// the Game object, cheat_mode and valuable_item_price (read from tamv.cfg at
// start-up) and the version text are not game state: a game started from the
// title menu keeps them. The text buffers are scratch space, like the
// working bitmaps.
#include "base/base_state.h"

#include "base/context_modes.h"
#include "base/mode_words.h"

char version_text[16];
int new_game_setup = 0;
int context_mode = context_none;
int cheat_mode = 0;
int battle_flag = 0;

void reset_base_state() {
  new_game_setup = 0;
  context_mode = context_none;
  battle_flag = 0;
}
