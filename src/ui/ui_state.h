// The toolkit's part of the game's state (see base/base_state.h).
#pragma once

// No message waits for the message window.
void reset_ui_state();
