// The program's key codes: what read_key returns for the keys the game
// tests by meaning.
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
constexpr int key_code_f2 = 802;
constexpr int key_code_f3 = 803;
constexpr int key_code_f4 = 804;
constexpr int key_code_f5 = 805;
constexpr int key_code_f6 = 806;
constexpr int key_code_f7 = 807;
constexpr int key_code_f8 = 808;
constexpr int key_code_delete = 809;

constexpr int key_code_backspace = 8;
constexpr int key_code_tab = 9;
constexpr int key_code_enter = 13;
constexpr int key_code_esc = 27;
constexpr int key_code_space = 32;

// Ctrl with a letter gives 1..26; Ctrl+H is the same code as BACKSPACE.
constexpr int key_ctrl_a = 1;
constexpr int key_ctrl_h = 8;
constexpr int key_ctrl_n = 14;
constexpr int key_ctrl_o = 15;
constexpr int key_ctrl_p = 16;
constexpr int key_ctrl_q = 17;
constexpr int key_ctrl_s = 19;
constexpr int key_ctrl_v = 22;
constexpr int key_ctrl_z = 26;
