// The exploration main loop (Game::exploration_loop) and its key
// translation, which differs from read_key's.
#pragma once

// The command code of one library key value (scan code << 8 | character):
// arrows and keypad as directions, F1..F8 as 801..808, any other key its
// character code.
int exploration_command_code(int library_key);
// Runs the command of one command code, as one cycle of the loop does
// between reading the key and the after-command steps. Returns 1 when the
// player confirmed quitting.
int run_exploration_command(int code);
