// The game-over page, shown the moment the whole party has fallen. The
// front, which owns the endings, installs it (install_game_over_page).
#pragma once

struct GameOverPage {
  // Sets game_over_flag, shows the page and returns after a key.
  void (*show_party_defeated)();
};
extern GameOverPage game_over_page;
