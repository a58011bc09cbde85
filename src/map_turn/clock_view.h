// The game clock on the message panel, beside the messages.
#pragma once

// The clock's corner of the panel redrawn with the time, on the panel picture and the screen.
void show_clock();
