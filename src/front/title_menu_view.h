// The title menu's picture.
#pragma once

// Draws the whole menu with entry 0..5 highlighted and shows it.
void draw_title_menu(int selected);
