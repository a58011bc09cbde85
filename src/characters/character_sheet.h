// The character sheet of the party and its viewer.
#pragma once

// Shows the sheets starting with current_character; returns when left.
void view_character_sheets();
