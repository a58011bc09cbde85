// tamv.cfg, the player's options, in Allegro's configuration format. The
// library keeps one current configuration file; every reader or writer makes
// its file current first.
#pragma once

constexpr const char *options_file_name = "tamv.cfg";

// Makes tamv.cfg the current configuration file.
void use_options_file();

// Items whose base price exceeds this are drawn in a colour of their own.
extern int valuable_item_price;

// What a file in the configuration format holds for the library's reader.
enum class ConfigText { sound, missing, damaged };
// The reader takes its files as the UTF-8 form of the game's 8-bit texts: a
// file with a NUL or a byte outside that form is damaged, and is never made
// the current configuration file.
ConfigText check_config_text(const char *path);
