// The toolkit's part of the game's state: the messages waiting for the
// message window. The help viewer's topic and scroll position live for the
// whole run (the viewer opens where it was left, from the title menu as in a
// game), and the working bitmaps and the media are not game state either.
#include "ui/ui_state.h"

#include <cstring>

#include "ui/message_window.h"

char message_buffer[message_buffer_size];

void reset_ui_state() { std::memset(message_buffer, 0, sizeof message_buffer); }
