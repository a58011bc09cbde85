// The four steps that finish a level on its first entry in a game.
#pragma once

void vary_floor_tiles();
void name_level_npcs();
void resolve_level_item_placeholders();
void give_floor_items_to_npcs();
