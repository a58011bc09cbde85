// The program's key codes, the modal waits, the yes/no questions, asking for
// a direction and the one-line text entry.
#pragma once

// Codes of read_key beyond the character codes: directions are 256 plus the
// keypad key's PC scan code.
constexpr int key_code_north_west = 327;  // Home, keypad 7
constexpr int key_code_north = 328;       // Up, keypad 8
constexpr int key_code_north_east = 329;  // PgUp, keypad 9
constexpr int key_code_west = 331;        // Left, keypad 4
constexpr int key_code_east = 333;        // Right, keypad 6
constexpr int key_code_south_west = 335;  // End, keypad 1
constexpr int key_code_south = 336;       // Down, keypad 2
constexpr int key_code_south_east = 337;  // PgDn, keypad 3
constexpr int key_code_f1 = 801;          // F1..F8 are 801..808
constexpr int key_code_f8 = 808;
constexpr int key_code_delete = 809;

constexpr int key_code_backspace = 8;
constexpr int key_code_tab = 9;
constexpr int key_code_enter = 13;
constexpr int key_code_esc = 27;
constexpr int key_code_space = 32;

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
