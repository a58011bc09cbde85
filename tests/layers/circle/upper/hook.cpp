// Sets the record's hook to a function that shows a box again: a circle
// through the hook.
#include "../lower/process.h"

void tell_again(const char *text) {
  if (text[0]) lower_message_box(text + 1);
}

void install_hook() { lower_process.shown_hook = tell_again; }
