// What the character rules call of the exploration screen and the world's
// flow: the party panel, the portraits, the screen rebuild and the end of
// the game. Defined by the world (src/world/pending_characters.cpp holds weak
// waiting forms until then).
#pragma once

#include <cstdint>

// Redraws the members' portraits, with the grave over dead members.
void draw_party_portraits();
// Redraws the party panel; 0 draws to the screen.
void draw_party_panel(int flag);
// Rebuilds the current game screen after another screen; 1 skips the panel.
void redraw_screen(int skip_panel);
