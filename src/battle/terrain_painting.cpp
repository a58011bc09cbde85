// Terrain codes painted into a block of the battlefield: blocks keep the
// tiles they have.
#include "battle/terrain_painting.h"

void paint_battle_terrain(int, int, int) {}
void add_terrain_detail(int, int) {}
