// The pictures of the load menu: each slot's thumbnail and the list of the
// twelve slots (Game::draw_saved_game_list).
#pragma once

// The thumbnails of the twelve slots, read from Saved/ (a slot without one
// gets a square of its own colour).
void make_thumbnails();
void release_thumbnails();
