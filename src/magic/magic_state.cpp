// The magic's own values between casts.
#include "magic/magic_state.h"

constinit magic_state_record magic_state;

void reset_magic_state() { magic_state = magic_state_record{}; }
