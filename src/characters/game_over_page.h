// The ends of the game: the game-over page, shown the moment the whole
// party has fallen, and the victory ending after the last battle. The
// front, which owns the endings, installs them (install_game_over_page).
#pragma once

struct GameOverPage {
  // Sets game_over_flag, shows the page and returns after a key.
  void (*show_party_defeated)();
  // The victory pages; ends the game.
  void (*show_victory_ending)();
};
extern GameOverPage game_over_page;
