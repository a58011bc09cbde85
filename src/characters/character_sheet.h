// The character sheet of the party and its viewer.
#pragma once

// What a sheet or the skills screen was left for: the inventory is the
// caller's to open, because it is a screen of a higher layer.
enum PartyScreenExit { party_screen_closed = 0, party_screen_to_inventory = 1 };

// Shows the sheets starting with current_character; returns when left, with
// party_screen_to_inventory when the player asked for the inventory there or
// on the skills screen reached from it.
int view_character_sheets();
