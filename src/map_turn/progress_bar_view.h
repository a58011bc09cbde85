// The loading bar shown while a level changes or a game is saved or loaded.
#pragma once

// Step 0..50; nothing while a new game is set up or a level changes quietly.
void draw_progress_bar(int step);
