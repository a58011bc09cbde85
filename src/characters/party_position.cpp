#include "characters/party_position.h"

#include "base/game.h"

int party_x = 0;
int party_y = 0;

void Game::set_party_position(int x, int y) {
  party_x = x;
  party_y = y;
}
