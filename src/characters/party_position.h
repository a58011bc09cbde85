// Where the party stands on the current level (Game::set_party_position
// sets both, in party_position.cpp).
#pragma once

extern int party_x;
extern int party_y;
