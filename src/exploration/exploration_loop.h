// The exploration main loop (Game::exploration_loop).
#pragma once

// Runs the command of one command code, as one cycle of the loop does
// between reading the key and the after-command steps. Returns 1 when the
// player confirmed quitting.
int run_exploration_command(int code);
