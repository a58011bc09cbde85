// The screen steps the title menu and the endings share.
#pragma once

// back_buffer copied whole to the screen.
void show_whole_back_buffer();
void clear_shown_screen();
// The palette of that media entry, when the datafile has it.
void use_media_palette(int entry);
void wait_for_retrace();
// The plain backdrop, shown.
void show_menu_backdrop();
