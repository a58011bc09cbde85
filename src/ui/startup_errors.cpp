// The fatal file box.
#include "ui/startup_errors.h"

#include <cstdio>
#include <cstring>

#include "platform/device.h"
#include "ui/message_window.h"

// The other boxes here all end in this call, which keeps the caption in one place.
void show_error_box(const char *text) { platform::message_box("Tamvorisk", text); }

void show_file_error_box(const char *file_name) {
  char text[200];
  file_trouble_text(file_name, text, sizeof text);
  show_error_box(text);
}

void show_graphics_mode_error_box(int windowed, const char *library_text) {
  char said[200] = "";
  // Null and empty text both leave `said` empty, so the sentence drops out. The test also ensures
  // n is at least 1 for the look at the last character below.
  if (library_text && library_text[0]) {
    const size_t n = std::strlen(library_text);
    // The full stop is added only where the library's text lacks one: "No mode" gets it, "No
    // mode." stays as it is.
    std::snprintf(said, sizeof said, " The graphics library says: %s%s", library_text,
                  library_text[n - 1] == '.' ? "" : ".");
  }
  char text[400];
  // The library's words come before the advice about tamv.cfg, which is given only for full
  // screen, since a refused window gains nothing from it.
  std::snprintf(text, sizeof text, "Tamvorisk could not set the graphics mode 640 x 480 in 256 colours, %s.%s%s",
                windowed ? "in a window" : "full screen", said,
                windowed ? "" : " Set GraphicsMode to 1 in tamv.cfg to play in a window.");
  show_error_box(text);
}

void show_no_display_box(const char *display, const char *library_text) {
  char said[200] = "";
  if (library_text && library_text[0]) {
    const size_t n = std::strlen(library_text);
    std::snprintf(said, sizeof said, " The graphics library says: %s%s", library_text,
                  library_text[n - 1] == '.' ? "" : ".");
  }
  char which[160];
  // The name is cut at 100 characters, so the words after it still fit in the buffer.
  if (display) std::snprintf(which, sizeof which, "the display %.100s cannot be opened", display);
  else std::snprintf(which, sizeof which, "none is set (DISPLAY is empty)");
  char text[500];
  std::snprintf(text, sizeof text,
                "Tamvorisk could not start: it needs a graphical display for its window, and %s.%s "
                "Run Tamvorisk from a desktop session, or set DISPLAY to a display that is there.",
                which, said);
  show_error_box(text);
}

void show_write_error_box(const char *file_name, int error) {
  char text[300];
  write_trouble_text(file_name, error, text, sizeof text);
  std::strncat(text, " Please make room and start Tamvorisk again.", sizeof text - std::strlen(text) - 1);
  show_error_box(text);
}

// The box comes first because exit_process must not return: the function is declared noreturn.
void fatal_file_error(const char *file_name) {
  show_file_error_box(file_name);
  platform::exit_process(0);
}

void fatal_error(const char *text) {
  show_error_box(text);
  platform::exit_process(0);
}
