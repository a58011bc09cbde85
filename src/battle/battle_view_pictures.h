// The pictures the battle view keeps for the whole run, and the drawing
// steps its files share. Only the view files use this; it names the
// library's BITMAP without including the library.
#pragma once

#include "battle/battle_process.h"

struct BITMAP;

// The window is composed here; 10 extra columns and 26 extra rows take the
// parts of pictures that stick out of it.
constexpr int view_bitmap_width = 650, view_bitmap_height = 410;
constexpr int window_width = 640, window_height = 384;
constexpr int panel_top = 384;
inline constexpr auto &battle_view_bitmap = battle_process.view_bitmap;
inline constexpr auto &status_panel_bitmap = battle_process.status_panel_bitmap;
inline constexpr auto &sprite_work_bitmaps = battle_process.sprite_work_bitmaps;
// Makes the pictures above the first time they are needed.
void make_battle_pictures();

// The terrain picture (battle_background) or its decals changed in the box,
// in battlefield pixels: the window's ground is folded again there before
// the window is next composed.
void ground_changed(int x, int y, int w, int h);
// The same for a square and the squares around it, `reach` squares each way.
void ground_changed_around(int square_x, int square_y, int reach);

// The picture size of a size code.
int picture_width(int size);
int picture_height(int size);

// creature_view.cpp
// One creature of the window index at window pixel (wx, wy) of its square.
void draw_creature(int creature, int wx, int wy, int hallucination);
void draw_creature_markers(int creature);
void replace_bitmap_colour(BITMAP *bitmap, int width, int height, int from, int to);
void build_creature_sprites(int creature, int redraw);
// A work picture the view made for the creature (CreatureSprite), or null.
BITMAP *sprite_of(int creature, int which);
void release_creature_sprites(int creature);
void bleed_on_pictures(int creature, int damage);

// status_panel_view.cpp
void draw_creature_status(int creature);
void draw_status_letters(int creature);

// message_line_view.cpp
void show_battle_message_line(const char *text);

// remains_view.cpp
void draw_remains(int px, int py, int kind, int little_blood);
void paint_remains(int creature);
void spray_blood_marks(int creature);
void splatter_blood_marks(int creature, int x, int y);
void drop_blood_from(int creature);
void clear_square_marks(int x, int y);
