// The turn on the map's part of the game's state: the followers, the slots
// of the person whose turn it is and of the one met on a world map, the hire
// screen's choice and the member last chosen.
#include "map_turn/map_turn_state.h"

constinit map_turn_state_record map_turn_state;

void reset_map_turn_state() { map_turn_state = map_turn_state_record{}; }
