// The fatal ends of start-up: a box naming the file, then exit code 0.
#pragma once

// The box of the operating system with the caption "Tamvorisk".
void show_error_box(const char *text);
// The box with file_trouble_text (message_window.h) for the file.
void show_file_error_box(const char *file_name);
// "Tamvorisk encountered trouble while reading %s. Perhaps the file is
// missing or corrupted. Please reinstall Tamvorisk." then exit code 0.
[[noreturn]] void fatal_file_error(const char *file_name);
// The box with that text, then exit code 0.
[[noreturn]] void fatal_error(const char *text);
// The box telling that the 640 x 480 mode in 256 colours (full screen, or
// windowed when `windowed` is 1) was refused, with the library's words for
// it when there are any.
void show_graphics_mode_error_box(int windowed, const char *library_text);
// The box with write_trouble_text (message_window.h) for a file start-up
// could not write, and that the game must be started again.
void show_write_error_box(const char *file_name, int error);
// The box telling that the game found no graphical display for its window
// (display: the one named, or null when none is), with the library's words
// when there are any. Without the library the text reaches the terminal
// alone (standard error), as every box's text does.
void show_no_display_box(const char *display, const char *library_text);
