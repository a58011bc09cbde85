// The character sheet of the party and its viewer.
#pragma once

// Composes the sheet of current_character in back_buffer and shows it.
void draw_character_sheet();
// Shows the sheets starting with current_character; returns when left.
void view_character_sheets();
