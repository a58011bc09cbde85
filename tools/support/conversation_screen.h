// What the tools that play the game by keys read off the memory screen.
#pragma once

namespace tool_support {

// True while a conversation waits for an answer: its highlighted answer's
// bar reaches the window's right edge, which no text does.
bool conversation_on_screen();

}  // namespace tool_support
