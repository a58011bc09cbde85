// Whether a file is there, as the library's file functions see it (a
// regular file; no directory).
#pragma once

int file_is_there(const char *path);
