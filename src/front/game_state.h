// The whole of the game's state, reset in one step.
#pragma once

// Every layer's state as a fresh process has it, lowest layer first. New
// game and Load game start from it, and so does every test. What a game
// takes over from the title menu is not game state and stays: the options,
// the F-key shortcuts, the title menu's selection, the help viewer's place,
// the rule tables built at start-up, the media and the working bitmaps.
void reset_game_state();
