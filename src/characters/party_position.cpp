// Where the party stands (the cell itself is defined with the characters'
// state, character_state.cpp).
#include "characters/party_position.h"

#include "base/game.h"

void Game::set_party_position(int x, int y) {
  party_x = x;
  party_y = y;
}
