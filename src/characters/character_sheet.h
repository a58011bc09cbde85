// The character-sheet viewer of the party.
#pragma once

// Shows the sheets starting with current_character; returns when left.
void view_character_sheets();
