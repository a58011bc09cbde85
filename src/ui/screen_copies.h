// The tiled backdrop of the menu screens and the copies between the screen
// and back_buffer.
#pragma once

// Styles 0..3 tile back_buffer; 2 adds the help picture, 3 the title strip.
void draw_backdrop(int style);
// Copies that rectangle of back_buffer to the same place on the screen.
void blit_buffer_rect(int x, int y, int w, int h);
// back_buffer := what the screen shows.
void grab_screen();
// The exploration frame (the one-character variant when it applies) on the
// whole screen.
void draw_frame_to_screen();
