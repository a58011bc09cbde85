// The character sheet's picture.
#pragma once

// Composes the sheet of current_character in back_buffer and shows it.
void draw_character_sheet();
