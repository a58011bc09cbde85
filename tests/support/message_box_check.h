// Test support: whether a kept picture of the screen shows the toolkit's
// message box with a given text, drawn the way message_box draws it.
#pragma once

#include <allegro.h>

namespace test {

// Redraws the box on the (memory) screen and compares the box's pixels
// with the kept picture; the screen is left holding the redrawn box.
bool shows_message_box(BITMAP *kept, const char *text);

}  // namespace test
