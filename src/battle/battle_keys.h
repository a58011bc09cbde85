// The key of a battle command, read from the key queue over the device seam
// (battle_keys_device.cpp): the arrows and the keypad give the program's
// eight direction codes, F1..F8 give key_code_f1..key_code_f8, every other
// key its typed character (Home, End, Page Up and Page Down give no direction
// here). The codes and the control keys (key_ctrl_h...) are in ui/key_codes.h.
#pragma once

#include "ui/key_codes.h"

// Empties the queue, then waits for one key.
int read_battle_key();
