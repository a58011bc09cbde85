// A lower folder's record of what lives for the whole process: data beside
// a hook that a higher folder may set.
#pragma once

struct lower_process_record {
  int shown_count = 0;
  const char *last_text = nullptr;
  void (*shown_hook)(const char *text) = nullptr;
};
extern lower_process_record lower_process;

int lower_message_box(const char *text);
