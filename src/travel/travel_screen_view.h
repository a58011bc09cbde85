// The pictures of the destination screen of a ship's master.
#pragma once

// 0 before the working bitmaps exist: the screen cannot be shown.
int travel_screen_can_show();
// The screen cleared and the palette of that media entry set.
void enter_travel_palette(int entry);
// The travel map alone, shown.
void show_travel_map();
// The map with the chosen port framed, its name and fare, and the keys, shown.
void draw_destination_screen(int selection);
