// What the spell menu asks of the keyboard and of tamv.cfg, over the device
// seam and the library's configuration files (spell_menu_device.cpp).
#pragma once

// Key codes of the menu: the keypad keys apart from the arrows.
constexpr int menu_key_up = 1001, menu_key_down = 1002, menu_key_left = 1003, menu_key_right = 1004;
constexpr int menu_key_pad_7 = 1007, menu_key_pad_9 = 1009, menu_key_pad_1 = 1011, menu_key_pad_3 = 1013;
// F1..F8 are key_code_f1..key_code_f8 (ui/key_codes.h), every other key its
// character; Home, End, Page Up and Page Down give nothing.
int read_spell_menu_key();

// [Misc] SpellView, and the eight [SpellShortcuts] keys (positions outside
// the table written as -1); tamv.cfg is made current first.
void save_spell_view_option();
void save_spell_shortcuts();
