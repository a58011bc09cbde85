// The modal waits, the yes/no questions, asking for a direction and the
// one-line text entry, over the key codes of ui/key_codes.h.
#pragma once

#include "ui/key_codes.h"

// The text a cancelled entry leaves in text_line_buffer.
constexpr const char *cancelled_text = "CANCELED.x.#2";

// Turns one key value of the library (scan code << 8 | character) into the
// program's key code.
int translate_key(int library_key);
// Waits for the next key and returns its code.
int read_key();
// Mode 0: y, n, SPACE, ENTER, ESC (ESC gives 'n'); 1 and 3: SPACE, ENTER,
// ESC; 2: r, l, ESC; any other mode: the first key. Other keys are ignored.
int wait_key(int mode);
// The wait of a page that any key ends: only a key pressed after the page
// opened counts, never one still held from before (nor its repeats) or typed
// ahead. Returns the key's code, or 0 for a key without one (Shift, Ctrl).
int wait_new_key_press();
// Returns when SPACE or ENTER is read.
void wait_space_or_enter();
// Shows the prompt and returns a keypad digit 1..4, 6..9, or -1 on ESC.
int ask_direction(const char *prompt);
// One-line entry at (x, y). Returns 1 with the text in text_line_buffer, or
// 0 with cancelled_text there. Without allow_empty, ENTER on an empty text or
// one of blanks alone does nothing.
int input_text(int x, int y, int colour, int max_len, int allow_empty);
// input_text in the small font; the current font comes back afterwards.
int input_text_small(int x, int y, int colour, int max_len, int allow_empty);
