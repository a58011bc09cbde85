// The pictures of the credits and the endings.
#pragma once

// The credits page, shown.
void draw_credits();
// The game-over picture over the whole of back_buffer.
void draw_defeat_picture();
// The victory picture in back_buffer.
void draw_victory_background();
// The victory pages are written in their own font between these two.
void begin_victory_pages();
void end_victory_pages();
// One page's text over the victory picture, shown.
void show_victory_page(const char *page);
