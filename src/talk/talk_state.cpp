// The conversations' part of the game's state: the node, the answers and the
// counters the talk files and their callers share, and the running
// conversation's section and speaker.
#include "talk/talk_state.h"

constinit talk_state_record talk_state;

void reset_talk_state() { talk_state = talk_state_record{}; }
