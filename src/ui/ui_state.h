// The toolkit's part of the game's state (see base/base_state.h).
#pragma once

// Messages collected since the window was last emptied, each followed by
// one blank; at most 439 characters (a message that does not fit is cut).
constexpr int message_buffer_size = 440;

struct ui_state_record {
  char message_buffer[message_buffer_size]{};
};
extern ui_state_record ui_state;

inline constexpr auto &message_buffer = ui_state.message_buffer;

// No message waits for the message window.
void reset_ui_state();
