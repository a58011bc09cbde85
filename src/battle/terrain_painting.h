// Turning a terrain code into the 36 tiles of one 6 x 6 block of the
// battlefield, with its fires and webs; the shapes are table rows.
#pragma once

void paint_battle_terrain(int bx, int by, int code);
void add_terrain_detail(int bx, int by);
