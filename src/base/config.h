// tamv.cfg, the player's options, in Allegro's configuration format. The
// library keeps one current configuration file; every reader or writer makes
// its file current first.
#pragma once

#include "base/base_process.h"

constexpr const char *options_file_name = "tamv.cfg";

// Makes tamv.cfg the current configuration file.
void use_options_file();

// A change to a configuration file (tamv.cfg, sgames.cfg) reaches the disk
// whole or not at all: the library writes its text to a copy of the file
// under a temporary name, which is then synced and renamed over the file.
// begin_config_change makes that copy the current configuration file; the
// caller then sets its keys; finish_config_change writes them and makes the
// file itself current again. 0, or -1 when the change could not be written
// (the file then stays as it was). The directory's sync after the rename
// may be left to a later one (a save's, which syncs its own directory once
// and whose record of its commit finishes it after a crash).
enum class DirectorySync { now, later };
int begin_config_change(const char *file_name);
int finish_config_change(const char *file_name, DirectorySync directory = DirectorySync::now);
// Removes the copy of the file that a change cut short by a kill left.
void remove_config_leftover(const char *file_name);

// Items whose base price exceeds this are drawn in a colour of their own.
// valuable_item_price (base/base_process.h).

// What a file in the configuration format holds for the library's reader.
enum class ConfigText { sound, missing, damaged };
// The reader takes its files as the UTF-8 form of the game's 8-bit texts: a
// file with a NUL or a byte outside that form is damaged, and is never made
// the current configuration file.
ConfigText check_config_text(const char *path);
