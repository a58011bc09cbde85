// The message box calls the hook kept in the record.
#include "process.h"

lower_process_record lower_process;

int lower_message_box(const char *text) {
  lower_process.last_text = text;
  if (lower_process.shown_hook) lower_process.shown_hook(text);
  return ++lower_process.shown_count;
}
