// The saved games' part of the game's state: the names and summaries of the
// twelve slots as the load menu shows them, and the slot chosen there.
#include "saves/saves_state.h"

constinit saves_state_record saves_state;

void reset_saves_state() { saves_state = saves_state_record{}; }
