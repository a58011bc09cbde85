// The key of a battle command, read from the key queue over the device seam
// (battle_keys_device.cpp): the arrows and the keypad give the program's
// eight direction codes, F1..F8 give 801..808, every other key its typed
// character (Home, End, Page Up and Page Down give no direction here).
#pragma once

constexpr int key_ctrl_h = 8;   // also Backspace
constexpr int key_ctrl_o = 15;
constexpr int key_ctrl_q = 17;

// Empties the queue, then waits for one key.
int read_battle_key();
