// What the exploration asks of the keyboard and the clock, over the device
// seam (world_keys_device.cpp), so that its rules never touch the library.
#pragma once

// The next key typed, waiting for one: the character in the low byte, the
// scan code in the next.
int read_typed_key();
// The scan code of a key read_typed_key gave.
inline int scancode_of(int typed) { return (typed >> 8) & 0xff; }
// The exploration's command code of one key read_typed_key gave, which
// differs from read_key's: arrows and keypad as directions, F1..F8 as
// 801..808, any other key its character code.
int exploration_command_code(int library_key);
// Drops the keys typed so far.
void drop_typed_keys();
// 1 while ESC is held down.
int escape_held();
// 1 when any key of the keyboard state is down.
int any_key_pressed();
// Waits that long.
void world_rest(int ms);

// The scan codes the saved-game list reads.
extern const int scancode_up, scancode_down, scancode_left, scancode_right;
extern const int scancode_enter, scancode_enter_pad, scancode_space, scancode_delete, scancode_delete_pad;
extern const int scancode_esc;
