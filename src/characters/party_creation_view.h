// The pictures of party creation: the heading of each step, the attribute
// rolls, the portraits to choose from, and what a question covers.
#pragma once

struct PortraitTile;

// The party generation title with its picture, shown.
void show_party_generation_title();
// "Character n/m" on the backdrop with the step's title under it ("" for
// none), shown.
void show_creation_heading(const char *title);
// The eight attributes with their icons, values (by attribute) and texts,
// and the keys, shown.
void show_attribute_rolls(const int values[8]);
// The portraits in their frames, the chosen one highlighted, shown.
void show_image_choice(const PortraitTile *tiles, int count, int selected);
// What the screen shows is kept before a question over it, and put back when
// the question is declined.
void keep_screen_under_question();
void restore_screen_under_question();
// 1 when the 32 x 32 cell of graphics_sheet at (x, y) holds no transparent pixel.
bool sheet_cell_is_opaque(int x, int y);
