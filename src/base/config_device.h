// The library's configuration file, which every get and set of an option
// reads and writes: which file it is, and writing it out.
#pragma once

void library_use_config_file(const char *path);
// No file: the options read their defaults and nothing is written.
void library_use_no_config();
void library_flush_config();
// The text as the configuration writer stores it (UTF-8, from the library's
// current encoding): the text itself where it needs no change, else buffer.
const char *library_text_as_utf8(const char *text, char *buffer, int size);
// The values of the current configuration file.
int library_config_int(const char *section, const char *key, int fallback);
const char *library_config_string(const char *section, const char *key, const char *fallback);
void library_set_config_int(const char *section, const char *key, int value);
void library_set_config_string(const char *section, const char *key, const char *value);
