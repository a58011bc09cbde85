/*
 * Turns the library's answer about a path into 1 or 0.
 */
#include "base/files.h"

#include <allegro.h>

int file_is_there(const char *path) { return exists(path) ? 1 : 0; }
