// The fatal file box.
#include "ui/startup_errors.h"

#include <cstdio>

#include "platform/device.h"

void show_error_box(const char *text) { platform::message_box("Tamvorisk", text); }

void fatal_file_error(const char *file_name) {
  char text[200];
  std::snprintf(text, sizeof text,
                "Tamvorisk encountered trouble while reading %s. Perhaps the file is missing or "
                "corrupted. Please reinstall Tamvorisk.",
                file_name);
  show_error_box(text);
  platform::exit_process(0);
}
