// When a battle is over, and what it carries back into the world.
#pragma once

void check_victory();
void check_defeat();
void win_battle(int battle_kind);
void store_party_after_battle();
void store_surviving_enemies();
// Set-up of a level battlefield: the level's items near the party move onto
// it (an item the battlefield cannot take stays on the level).
void import_level_items();
// Every item still on the battlefield goes to the level cell it stands for.
void export_battle_items();
