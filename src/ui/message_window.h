// The message window under the map view, where the messages of one command
// are collected and shown together, and the framed message box of waits and
// questions.
#pragma once

// message_buffer and its size; shown_text_hook.
#include "ui/ui_process.h"
#include "ui/ui_state.h"

// Appends the text and one blank to message_buffer. Returns 0.
int add_message(const char *text);
// Shows message_buffer in the message window and empties it.
void show_messages();
// A game message: in a battle on the battle message line, else collected.
void say(const char *text);
// The box drawn straight on the screen from the sheet's cells, the text
// centred in it. Returns the y of its last text line. The second value some
// callers pass is ignored.
int message_box(const char *text, int ignored = 0);

// shown_text_hook (ui/ui_process.h): tests only, called with every text the
// message window or a message box shows. Null in the game.

// "Tamvorisk encountered trouble while reading %s. Perhaps the file is
// missing or corrupted. Please reinstall Tamvorisk." with the file's name.
void file_trouble_text(const char *file_name, char *text, int size);
// That text in the message box, for a file of the game refused in play;
// returns when the player has read it.
void tell_file_trouble(const char *file_name);

// "Tamvorisk could not write %s (<the system's reason>). Perhaps the disk is
// full or write-protected." with the file's name; error 0 gives no reason.
void write_trouble_text(const char *file_name, int error, char *text, int size);
// That text and " Please make room and try again." in the message box, for
// a file the game could not write in play; returns when the player has
// read it.
void tell_write_trouble(const char *file_name, int error);
