// Building the battlefield: from the level cells around the party, from the
// terrain under the party on a world map, or the walled arena field.
#pragma once

void generate_battle_map();
void generate_open_battle_map(int tile);
void generate_enclosed_battle_map();
// The edge code of a level cell for the rough wall edges; -1 for none.
int battle_terrain_of_tile(int cell_x, int cell_y);
void scatter_tile_feature(int new_tile, int old_tile, int rolls);
