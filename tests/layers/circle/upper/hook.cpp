// Sets the record's hook to a function that shows a box again: a circle
// through the hook. The other hook is set in one case of a switch, which
// only the switch's table of jumps reaches.
#include "../lower/process.h"

void tell_again(const char *text) {
  if (text[0]) lower_message_box(text + 1);
}

void tell_twice(const char *text) {
  if (text[0] && text[1]) lower_message_box(text + 2);
}

void install_hook() { lower_process.shown_hook = tell_again; }

void install_hook_for(int mode) {
  switch (mode) {
    case 0: lower_process.shown_count = 0; break;
    case 1: lower_process.last_text = "one"; break;
    case 2: lower_process.shown_hook = tell_twice; break;
    case 3: lower_process.last_text = nullptr; break;
    case 4: lower_process.shown_count = 4; break;
    case 5: lower_process.shown_count = 9; break;
  }
}
