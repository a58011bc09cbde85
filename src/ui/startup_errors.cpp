// The fatal file box.
#include "ui/startup_errors.h"

#include <cstdio>
#include <cstring>

#include "platform/device.h"
#include "ui/message_window.h"

void show_error_box(const char *text) { platform::message_box("Tamvorisk", text); }

void show_file_error_box(const char *file_name) {
  char text[200];
  file_trouble_text(file_name, text, sizeof text);
  show_error_box(text);
}

void show_write_error_box(const char *file_name, int error) {
  char reason[120] = "";
  if (error != 0) std::snprintf(reason, sizeof reason, " (%s)", std::strerror(error));
  char text[300];
  std::snprintf(text, sizeof text,
                "Tamvorisk could not write %s%s. Perhaps the disk is full or write-protected. "
                "Please make room and start Tamvorisk again.",
                file_name, reason);
  show_error_box(text);
}

void fatal_file_error(const char *file_name) {
  show_file_error_box(file_name);
  platform::exit_process(0);
}
