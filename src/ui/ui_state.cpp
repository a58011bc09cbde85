// The toolkit's part of the game's state: the messages waiting for the
// message window. The help viewer's topic and scroll position live for the
// whole run, and the working bitmaps and the media are not game state either
// (ui/ui_process.h).
#include "ui/ui_state.h"

constinit ui_state_record ui_state;

void reset_ui_state() { ui_state = ui_state_record{}; }
