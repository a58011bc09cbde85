// What every flight over the battlefield tests on its way: the square under
// a background pixel, the squares that stop it and the view's edge that
// moves the camera. Shared by the missiles and the spell missiles.
#pragma once

#include "battle/battle_grid.h"

// The battle view is the top rows of the screen; the panel is under it.
constexpr int battle_view_rows = 384;
constexpr int battle_screen_rows = 480;
// A head this near the view's edge moves the camera (once per flight).
constexpr double flight_edge_margin = 32;
constexpr double flight_edge_bottom = 352;
constexpr double flight_edge_right = 608;

// The square of a background pixel: truncated, then divided towards zero.
int pixel_square(double pixel);
// Off the field, or terrain that does not let missiles through.
int flight_stops_on(int x, int y);
int has_object(int x, int y, int type);
// The head (background pixels) lies within the margin of the view's edge.
int head_near_view_edge(double head_x, double head_y);
