// The fatal ends of start-up: a box naming the file, then exit code 0.
#pragma once

// The box of the operating system with the caption "Tamvorisk".
void show_error_box(const char *text);
// "Tamvorisk encountered trouble while reading %s. Perhaps the file is
// missing or corrupted. Please reinstall Tamvorisk." then exit code 0.
[[noreturn]] void fatal_file_error(const char *file_name);
