// The credits, the game-over page and the victory ending.
#pragma once

// Shows the credits and returns once a key is pressed.
void show_credits();
// The party slot with the most kills (the lowest on a tie); the sum of the
// eight slots' kills goes to total_kills.
int greediest_slayer(int *total_kills);
// The game-over page; sets game_over_flag; returns after a key.
void show_party_defeated();
// The five victory pages; ends the game and records AhZovaDied in tamv.cfg.
void show_victory_ending();
