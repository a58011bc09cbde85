/*
 * Thin wrappers that pass each configuration call straight to Allegro, so callers need not include
 * the library's own header. Reads and writes act on whichever file was made current last, so a
 * caller selects its file before it gets, sets or flushes anything.
 */
#include "base/config_device.h"

#include <allegro.h>

void library_use_config_file(const char *path) { set_config_file(path); }

void library_use_no_config() { set_config_data("", 0); }

void library_flush_config() { flush_config_file(); }

const char *library_text_as_utf8(const char *text, char *buffer, int size) {
  return uconvert(text, U_CURRENT, buffer, U_UTF8, size);
}

int library_config_int(const char *section, const char *key, int fallback) {
  return get_config_int(section, key, fallback);
}

const char *library_config_string(const char *section, const char *key, const char *fallback) {
  return get_config_string(section, key, fallback);
}

void library_set_config_int(const char *section, const char *key, int value) { set_config_int(section, key, value); }

void library_set_config_string(const char *section, const char *key, const char *value) {
  set_config_string(section, key, value);
}
