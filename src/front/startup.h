// Start-up (the Game operations of start-up and shutdown are in base/game.h).
#pragma once

// The start-up half of run_game, up to and including the splash picture:
// the title menu follows it. Tests drive it through the scripted device.
void run_startup();
